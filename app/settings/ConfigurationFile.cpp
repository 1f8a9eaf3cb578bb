/*
 * Turns KEY = value text into a ConfigurationValues, starting from the struct's defaults and
 * overwriting a field only when its value passes the check for that key. readConfigurationFile()
 * loads the bytes and hands them to parseConfiguration(), which looks each name up in one table
 * tying key, field and check together. The set of names already met settles both which lines are
 * duplicates and which keys are reported as unset at the end.
 */
#include "app/settings/ConfigurationFile.h"

#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "app/settings/ValueForms.h"
#include "engine/core/Log.h"
#include "engine/core/LogText.h"

namespace lumivara {

namespace {

// One row for each accepted key. The member pointer says which field receives the value, so
// parsing needs no branch per key, and `form` completes the log sentence "NAME must be ...".
struct Key {
    const char* name;
    std::string ConfigurationValues::*field;
    bool (*valid)(std::string_view);
    const char* form;
};

const Key kKeys[] = {
    {"APPID", &ConfigurationValues::APPID, forms::isDecimalDigits, "decimal digits"},
    {"ANDROID_ID", &ConfigurationValues::ANDROID_ID, forms::isReverseDomainName,
     "a dotted reverse-domain name"},
    {"STORE_WEB_HOST", &ConfigurationValues::STORE_WEB_HOST, forms::isHostName, "a host name"},
    {"FB_APPS_URL", &ConfigurationValues::FB_APPS_URL, forms::isHttpsAddress, "an https address"},
    {"strOtherApp1URL", &ConfigurationValues::strOtherApp1URL, forms::isHttpsAddress,
     "an https address"},
    {"strOtherApp2URL", &ConfigurationValues::strOtherApp2URL, forms::isHttpsAddress,
     "an https address"},
    {"strOtherApp3URL", &ConfigurationValues::strOtherApp3URL, forms::isHttpsAddress,
     "an https address"},
    {"strOtherApp4URL", &ConfigurationValues::strOtherApp4URL, forms::isHttpsAddress,
     "an https address"},
    {"FEEDBACK_ADDRESS", &ConfigurationValues::FEEDBACK_ADDRESS, forms::isEmailAddress,
     "an e-mail address"},
    {"VIDEO_CHANNEL_URL", &ConfigurationValues::VIDEO_CHANNEL_URL, forms::isHttpsAddress,
     "an https address"},
    {"CHECKOUT_HOST", &ConfigurationValues::CHECKOUT_HOST, forms::isHostName, "a host name"},
    {"HOSTED_BUTTON_ID", &ConfigurationValues::HOSTED_BUTTON_ID, forms::isHostedButtonId,
     "13 upper-case letters or digits"},
    {"BANK_ACCOUNT_TITLE", &ConfigurationValues::BANK_ACCOUNT_TITLE, forms::isPlainLine,
     "one line of text"},
    {"BANK_NAME", &ConfigurationValues::BANK_NAME, forms::isPlainLine, "one line of text"},
    {"BANK_IBAN", &ConfigurationValues::BANK_IBAN, forms::isIban, "an IBAN"},
};

// Carriage return counts as blank, so a file with CRLF line ends, read in binary mode, gives the
// same names and values as one with LF.
std::string trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return {};
    }
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// The match is exact, including case. The pointer refers to the static table, so it stays valid
// for the caller.
const Key* findKey(const std::string& name) {
    for (const Key& key : kKeys) {
        if (name == key.name) {
            return &key;
        }
    }
    return nullptr;
}

}  // namespace

ConfigurationValues parseConfiguration(const std::string& text, const std::string& source) {
    ConfigurationValues values;
    std::set<std::string> seen;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // A UTF-8 byte order mark would otherwise become part of the first key, or hide the '#' of
        // a first comment.
        if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) {
            line.erase(0, 3);
        }
        const std::string content = trim(line);
        if (content.empty() || content.front() == '#') {
            continue;
        }
        const std::string where =
            engine::printableForLog(source) + ":" + std::to_string(number) + ": ";
        // Only the first '=' splits the line, so a value may contain more of them: "KEY = a?x=1"
        // gives the value "a?x=1".
        const auto eq = content.find('=');
        if (eq == std::string::npos) {
            engine::logLine(where + "not a KEY = value line; ignored");
            continue;
        }
        const std::string name = trim(content.substr(0, eq));
        const std::string value = trim(content.substr(eq + 1));
        const Key* key = findKey(name);
        if (key == nullptr) {
            engine::logLine(where + "unknown key '" + engine::printableForLog(name) + "'; ignored");
            continue;
        }
        // The name is noted before its value is checked, so a key whose value is rejected is not
        // reported a second time as unset below.
        if (!seen.insert(name).second) {
            engine::logLine(where + name + " is given twice; the first value stands");
            continue;
        }
        // Duplicates have been skipped by now, so the field still holds its default, and that is
        // what the log line prints.
        if (!key->valid(value)) {
            engine::logLine(where + name + " must be " + key->form + "; using the default '" +
                            values.*(key->field) + "'");
            continue;
        }
        values.*(key->field) = value;
    }
    for (const Key& key : kKeys) {
        if (!seen.count(key.name)) {
            engine::logLine(engine::printableForLog(source) + ": " + key.name +
                            " is not set; using the default '" + values.*(key.field) + "'");
        }
    }
    return values;
}

ConfigurationValues readConfigurationFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        engine::logLine(engine::printableForLog(path) +
                        ": cannot read the configuration file; using the built-in values");
        return {};
    }
    std::ostringstream text;
    text << file.rdbuf();
    return parseConfiguration(text.str(), path);
}

}  // namespace lumivara
