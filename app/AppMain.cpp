#include "app/AppMain.h"

namespace lumivara {

int appMain(int, char**) { return 0; }

}  // namespace lumivara
