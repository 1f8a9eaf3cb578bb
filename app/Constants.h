#pragma once
// The app's build-time settings and the type names of its own events. Nothing changes a setting
// while the app runs: the values that identify the app in the stores and the outside addresses
// are read once, at start, from the shipped configuration file (Constants::load); every other
// member is fixed here. Readers see const references only.

#include <string>

namespace lumivara {

/// The values that whoever ships the app chooses, with the built-in defaults used when the
/// configuration file lacks a key or gives it in the wrong form.
struct ConfigurationValues {
    std::string APPID = "1234567890";
    std::string ANDROID_ID = "org.lumivara.urdu1";
    std::string STORE_WEB_HOST = "play.google.com";
    std::string FB_APPS_URL = "https://www.facebook.com/lumivara.apps";
    std::string strOtherApp1URL =
        "https://play.google.com/store/apps/details?id=org.lumivara.urdu2";
    std::string strOtherApp2URL =
        "https://play.google.com/store/apps/details?id=org.lumivara.qaida";
    std::string strOtherApp3URL = "https://play.google.com/store/apps/details?id=org.lumivara.duas";
    std::string strOtherApp4URL =
        "https://play.google.com/store/apps/details?id=org.lumivara.namaz";
    std::string FEEDBACK_ADDRESS = "feedback@lumivara.org";
    std::string VIDEO_CHANNEL_URL = "https://www.youtube.com/@lumivara?sub_confirmation=1";
    std::string CHECKOUT_HOST = "www.paypal.com";
    std::string HOSTED_BUTTON_ID = "LUMIVARA12345";
    // The donation page's bank-transfer details.
    std::string BANK_ACCOUNT_TITLE = "Lumivara Foundation";
    std::string BANK_NAME = "Example Bank Limited";
    std::string BANK_IBAN = "PK36SCBL0000001123456702";
};

namespace constants_detail {
struct Derived {
    std::string applicationUrl;
    std::string description;
};
ConfigurationValues& values();
Derived& derived();
}  // namespace constants_detail

class Constants {
  public:
    Constants() = delete;

    static constexpr bool isGooglePlayStore = true;
    static constexpr int STAGE_WIDTH = 750;
    static constexpr int STAGE_HEIGHT = 1334;
    static inline const std::string strAppName = "Lumivara in URDU Part1";
    static inline const std::string SHARED_OBJ_NAME = "lumivara_urdu1_free";

    // Configuration, read by load().
    static inline const std::string& APPID = constants_detail::values().APPID;
    static inline const std::string& ANDROID_ID = constants_detail::values().ANDROID_ID;
    static inline const std::string& FB_APPS_URL = constants_detail::values().FB_APPS_URL;
    static inline const std::string& strOtherApp1URL = constants_detail::values().strOtherApp1URL;
    static inline const std::string& strOtherApp2URL = constants_detail::values().strOtherApp2URL;
    static inline const std::string& strOtherApp3URL = constants_detail::values().strOtherApp3URL;
    static inline const std::string& strOtherApp4URL = constants_detail::values().strOtherApp4URL;
    /// The values that live with the elements that use them (feedback address, video channel,
    /// checkout host, hosted button identifier), kept here so they are read from one file too.
    static const ConfigurationValues& configuration() { return constants_detail::values(); }

    // Derived once per load, in the order ANDROID_ID, strApplicationURL, strDescription.
    static inline const std::string& strApplicationURL = constants_detail::derived().applicationUrl;
    static inline const std::string& strDescription = constants_detail::derived().description;

    // The app's own event types; each value is the constant's name. All of them bubble and can
    // be cancelled.
    static inline const std::string GO_TO_CREDITS = "GO_TO_CREDITS";
    static inline const std::string SPIN_FRONT = "SPIN_FRONT";
    static inline const std::string HIDE_DIM = "HIDE_DIM";
    static inline const std::string CARD_FADE_OUT = "CARD_FADE_OUT";

    /// Reads the configuration file (a missing or malformed file, or a bad value, writes one log
    /// line per key and keeps that key's default), then derives the composed values.
    static void load(const std::string& configFile);
    /// Uses the given values as they are (tests), then derives the composed values.
    static void use(const ConfigurationValues& configured);

    /// The pieces of the share description, in order, joined with nothing between them.
    static std::string composeDescription(const std::string& applicationUrl);
    static std::string composeApplicationUrl(const std::string& storeHost,
                                             const std::string& androidId);

  private:
    static void derive();
};

}  // namespace lumivara
