/*
 * Loads the advert list and turns each row into an item that can be tapped. Frame 1 starts the
 * request; its completion event hands the text to layOut, which builds the items and attaches the
 * press and release handlers. A press stores its stage x in _xx, and the release compares its own
 * x with that to tell a tap from a drag. The address travels on the item itself, so a single pair
 * of handlers serves every row.
 */
#include "app/timeline/about/mcApps_11.h"

#include <cmath>

#include "app/AppServices.h"
#include "app/timeline/about/AppIcon.h"
#include "app/timeline/about/mcIcon_527.h"
#include "engine/core/Log.h"
#include "engine/display/TextField.h"
#include "engine/files/TextFileRequest.h"
#include "engine/files/TextLoadEvent.h"
#include "engine/input/InputEvents.h"
#include "engine/library/SymbolLibrary.h"
#include "engine/services/Services.h"
#include "engine/ui/ImageLoader.h"

namespace lumivara {

mcApps_11::mcApps_11() {
    addFrameScript(1, [this] { frame1(); });
}

void mcApps_11::frame1() {
    stop();
    totalObjects = 0;
    dir = kListFile;
    configXML = engine::XmlDocument();
    XML_URL = dir;
    engine::TextFileLoader* files = AppServices::current().textFiles;
    _xx = 0;
    // Having no loader is logged like a failed read; totalObjects is already back at 0 by then.
    if (files == nullptr) {
        engine::logLine("IO Error: Unable to load xml file.");
        return;
    }
    // The member keeps the request alive after frame1 returns. The listeners go on before load, so
    // an outcome reported at once would still be heard.
    myLoader = std::make_shared<engine::TextFileRequest>();
    myLoader->on(engine::TextLoadEvent::COMPLETE, this, &mcApps_11::xmlLoaded);
    myLoader->on(engine::TextLoadEvent::IO_ERROR, this, &mcApps_11::xml_IO_Loaded);
    myLoader->on(engine::TextLoadEvent::SECURITY_ERROR, this, &mcApps_11::xmlSecurityLoaded);
    myLoader->load(*files, XML_URL);
}

void mcApps_11::xmlLoaded(engine::Event& e) {
    if (auto* loaded = dynamic_cast<engine::TextLoadEvent*>(&e)) {
        layOut(loaded->text());
    }
}

void mcApps_11::xml_IO_Loaded(engine::Event&) {
    engine::logLine("IO Error: Unable to load xml file.");
}

void mcApps_11::xmlSecurityLoaded(engine::Event&) {
    engine::logLine("Security Error: Unable to load xml file.");
}

void mcApps_11::layOut(const std::string& text) {
    configXML = engine::XmlDocument::parse(text);
    if (!configXML.ok()) {
        engine::logLine(std::string("more apps: ") + kListFile + ": " + configXML.error());
        return;
    }
    auto* container = childAs<engine::Container>("app_container");
    const engine::SymbolLibrary* library = AppServices::current().library;
    // The loop needs both: the container to hold the items and the library to make them.
    if (container == nullptr || library == nullptr) {
        return;
    }
    const std::vector<engine::XmlElement> rows = configXML.root().children("app");
    // Counts the rows of the list, not the items made, so it keeps its value when the loop ends
    // early.
    totalObjects = static_cast<int>(rows.size());
    double runningX = 0;
    for (const engine::XmlElement& row : rows) {
        auto item = library->createAs<AppIcon>(kItemSymbol);
        if (!item) {
            engine::logLine(std::string("more apps: cannot make an item (") + kItemSymbol + ")");
            return;
        }
        container->addChild(item);
        item->runPendingEntry();
        auto* icon = item->childAs<mcIcon_527>("mcIcons");
        const std::string logo = row.attribute("logo");
        if (icon != nullptr && !logo.empty()) {
            // The loader resolves the path inside the content folder; one that leaves it fails
            // like a missing file and the item keeps an empty icon.
            icon->pic().setSource(logo);
        }
        double labelWidth = kMinItemWidth;
        auto* label = item->childAs<engine::TextField>("txtLabel");
        if (label != nullptr) {
            label->setText(row.attribute("title"));
            // A title 200 wide gives 205; one 80 wide gives 85, which is raised to 120.
            labelWidth = std::max(label->textWidth() + kLabelPadding, kMinItemWidth);
            label->setBoxSize(labelWidth, label->boxHeight());
        }
        double width = labelWidth;
        if (auto* background = item->childByName("mcBg")) {
            background->setWidth(labelWidth);
            // Read back after setting, so centring and spacing follow the width the background
            // reports. Without a background the label's width stands in.
            width = background->width();
        }
        if (label != nullptr) {
            label->setX((width - labelWidth) / 2);
        }
        if (icon != nullptr) {
            // An item 205 wide puts the logo at 42.5; at the minimum of 120 it sits at 0.
            icon->setX((width - kIconWidth) / 2);
        }
        item->setX(runningX);
        // Items 120 and then 205 wide start at 0 and 130, and a third would start at 345.
        runningX += width + kGap;
        item->app_type = row.attribute("type");
        item->app_url = row.child("app_url").text();
        // Listening on the item rather than on its parts makes it the event's currentTarget, which
        // appUpHandler casts back to AppIcon.
        item->on(engine::PointerEvent::DOWN, this, &mcApps_11::appDownHandler);
        item->on(engine::PointerEvent::UP, this, &mcApps_11::appUpHandler);
    }
    // Must follow the loop, because the container's width depends on the items in it. Adding the
    // container's x stretches the background from this clip's origin to the far end of the row.
    if (auto* background = childByName("mcBg")) {
        background->setWidth(container->x() + container->width());
    }
}

void mcApps_11::appDownHandler(engine::Event& e) {
    if (auto* pointer = dynamic_cast<engine::PointerEvent*>(&e)) {
        // Dropping the fraction fits the press into the integer _xx: 312.7 is kept as 312.
        _xx = static_cast<int>(std::trunc(pointer->stageX()));
    }
}

void mcApps_11::appUpHandler(engine::Event& e) {
    auto* pointer = dynamic_cast<engine::PointerEvent*>(&e);
    auto* item = dynamic_cast<AppIcon*>(e.currentTarget());
    if (pointer == nullptr || item == nullptr) {
        return;
    }
    // Only sideways travel counts, and the limit itself still opens: from a press at 300, a
    // release at 400 is a tap and one at 401 is not.
    if (std::abs(_xx - pointer->stageX()) > kTapTravel) {
        return;  // a drag of the strip
    }
    if (engine::Services* services = AppServices::current().services) {
        services->urlOpener().open(item->app_url, "_blank");
    }
}

bool mcApps_11::automationField(const std::string& field, std::string& value) const {
    if (field == "totalObjects") {
        value = std::to_string(totalObjects);
    } else if (field == "_xx") {
        value = std::to_string(_xx);
    } else {
        return Clip::automationField(field, value);
    }
    return true;
}

engine::ClassNeeds mcApps_11::needs() {
    engine::ClassNeeds n;
    n.elements = {"app_container", "mcBg"};
    return n;
}

}  // namespace lumivara
