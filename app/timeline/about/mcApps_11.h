#pragma once
// The content of the more-apps strip: reads self_advert/app_list.xml from the content folder in
// the background and lays out one AppIcon per `app` row, in a row from app_container's origin:
// each item as wide as its title plus 5 (at least 120), the logo centred on it, 10 between
// items. A press and a release on an item at most 100 units apart (stage x) open its address;
// a longer travel was a drag of the strip.
//
// A list that cannot be read or is not well-formed leaves the strip empty, with a line in the
// debug log; a row without a logo, or whose logo cannot be loaded, shows its title alone.

#include <memory>
#include <string>

#include "engine/display/Clip.h"
#include "engine/files/XmlDocument.h"
#include "engine/library/ClassNeeds.h"

namespace engine {
class TextFileRequest;
}

namespace lumivara {

class mcApps_11 : public engine::Clip {
  public:
    static constexpr const char* kListFile = "self_advert/app_list.xml";
    static constexpr const char* kItemSymbol = "AppIcon";
    static constexpr double kGap = 10;
    static constexpr double kMinItemWidth = 120;
    static constexpr double kLabelPadding = 5;
    static constexpr double kIconWidth = 120;
    /// Farther than this (stage x) from the press, a release opens nothing.
    static constexpr int kTapTravel = 100;

    mcApps_11();

    int totalObjects = 0;
    std::string dir;
    std::string XML_URL;
    std::shared_ptr<engine::TextFileRequest> myLoader;
    engine::XmlDocument configXML;
    int _xx = 0;

    void xmlLoaded(engine::Event& e);
    void xml_IO_Loaded(engine::Event& e);
    void xmlSecurityLoaded(engine::Event& e);
    void appDownHandler(engine::Event& e);
    void appUpHandler(engine::Event& e);

    /// Lays out the rows of a list's text (what xmlLoaded does with the loaded file).
    void layOut(const std::string& text);

    bool automationField(const std::string& field, std::string& value) const override;
    static engine::ClassNeeds needs();

  private:
    void frame1();
};

}  // namespace lumivara
