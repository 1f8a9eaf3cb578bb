#pragma once
// Names of the swipe tool's input modes. Every mode, the empty one included, reads the stage's
// pointer events; none has input of its own.

#include <string>

namespace lumivara {

struct TouchType {
    static inline const std::string TUIO = "tuio";
    static inline const std::string PQLABS = "pqlabs";
    static inline const std::string MOUSE = "mouse";
    static inline const std::string MSMULTITOUCH = "msmultitouch";
    static inline const std::string DEFAULT = "mouse";
};

}  // namespace lumivara
