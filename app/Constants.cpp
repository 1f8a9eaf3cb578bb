/*
 * Keeps the configured values and the texts composed from them, each in a static made on first
 * use. Loading replaces the values and then composes the address and the description again, so
 * both follow the configuration last given.
 */
#include "app/Constants.h"

#include "app/settings/ConfigurationFile.h"

namespace lumivara {

namespace constants_detail {

ConfigurationValues& values() {
    static ConfigurationValues v;
    return v;
}

Derived& derived() {
    // This initializer runs once, from whatever values are held at that moment; later changes
    // reach the texts only through derive().
    static Derived d = [] {
        Derived fresh;
        fresh.applicationUrl =
            Constants::composeApplicationUrl(values().STORE_WEB_HOST, values().ANDROID_ID);
        fresh.description = Constants::composeDescription(fresh.applicationUrl);
        return fresh;
    }();
    return d;
}

}  // namespace constants_detail

using constants_detail::derived;
using constants_detail::values;

void Constants::load(const std::string& configFile) {
    use(readConfigurationFile(configFile));
}

void Constants::use(const ConfigurationValues& configured) {
    // Has to come before derive(), which reads the stored values.
    values() = configured;
    derive();
}

void Constants::derive() {
    derived().applicationUrl = composeApplicationUrl(values().STORE_WEB_HOST, values().ANDROID_ID);
    // The description contains the address, so the address is renewed first.
    derived().description = composeDescription(derived().applicationUrl);
}

// Both parts are inserted unescaped and must already be fit for a URL.
std::string Constants::composeApplicationUrl(const std::string& storeHost,
                                             const std::string& androidId) {
    return "https://" + storeHost + "/store/apps/details?id=" + androidId;
}

std::string Constants::composeDescription(const std::string& applicationUrl) {
    std::string text =
        "Lumivara is very first book to understand how to read holy Quran from beginning.It is "
        "for persons who know URDU language.";
    text +=
        "it has sound for each words in all 10 chapters. It also has a matching game for "
        "alphabets. It has a TEST also. ";
    text += "Get it at ";
    text += applicationUrl;
    return text;
}

}  // namespace lumivara
