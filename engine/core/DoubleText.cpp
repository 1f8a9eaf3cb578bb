/*
 * Converts between doubles and text on top of the C library's strtod and snprintf, reporting
 * through the result types of <charconv>. parseDouble first turns away the prefixes that strtod
 * would take and from_chars would not, then maps strtod's stopping point back into the caller's
 * range. formatDouble finds the shortest digits that survive a round trip, then lays them out in
 * two notations and picks one.
 */
#include "engine/core/DoubleText.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace engine {

std::from_chars_result parseDouble(const char* first, const char* last, double& value) {
    if (first == last || *first == '+' || *first == ' ' || *first == '\t' || *first == '\n' ||
        *first == '\r' || *first == '\f' || *first == '\v') {
        return {first, std::errc::invalid_argument};
    }
    // strtod would read "0x1p3" as hexadecimal; from_chars reads its "0" and stops at the 'x'.
    const bool negative = *first == '-';
    const char* digits = first + (negative ? 1 : 0);
    if (last - digits >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        value = negative ? -0.0 : 0.0;
        return {digits + 1, std::errc{}};
    }
    // strtod needs a terminating null, which the caller's range may not have, so it reads a copy.
    // The offset into the copy gives the stop: "12.5abc" ends at offset 4, the 'a'.
    const std::string text(first, last);
    char* end = nullptr;
    errno = 0;
    const double read = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) {
        return {first, std::errc::invalid_argument};
    }
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE) {
        return {stop, std::errc::result_out_of_range};
    }
    value = read;
    return {stop, std::errc{}};
}

std::to_chars_result formatDouble(char* first, char* last, double value) {
    if (!std::isfinite(value)) {
        const char* word = std::isnan(value) ? "nan" : (value < 0 ? "-inf" : "inf");
        const std::size_t size = std::strlen(word);
        if (static_cast<std::size_t>(last - first) < size) {
            return {last, std::errc::value_too_large};
        }
        std::memcpy(first, word, size);
        return {first + size, std::errc{}};
    }
    // The fewest significant digits that read back as the same double.
    char sci[40];
    // Precision counts the digits after the first, so 16 gives 17 significant digits, enough for
    // any finite double to read back exactly.
    for (int precision = 0; precision < 17; ++precision) {
        std::snprintf(sci, sizeof sci, "%.*e", precision, value);
        if (std::strtod(sci, nullptr) == value) {
            break;
        }
    }
    // sci is [-]d[.ddd]e(+|-)xx: its digits and its decimal exponent.
    const bool negative = sci[0] == '-';
    const char* p = sci + (negative ? 1 : 0);
    std::string digits;
    for (; *p != 'e'; ++p) {
        if (*p != '.') {
            digits += *p;
        }
    }
    const int exponent = std::atoi(p + 1);
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }
    const int count = static_cast<int>(digits.size());

    std::string fixed = negative ? "-" : "";
    // For 0.00015 the digits are "15" and the exponent -4, so three zeros follow the point.
    if (exponent < 0) {
        fixed += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else if (count <= exponent + 1) {
        // A whole number is written with all its digits, as to_chars does, not the shortest
        // ones padded with zeros: both have the same length.
        char whole[320];
        // The largest double has 309 digits, so sign and null fit too. snprintf writes the sign
        // itself, hence the assignment that replaces the "-" already in `fixed`.
        std::snprintf(whole, sizeof whole, "%.0f", value);
        fixed = whole;
    } else {
        // 1234.5 has digits "12345" and exponent 3: four digits go before the point.
        fixed += digits.substr(0, exponent + 1) + "." + digits.substr(exponent + 1);
    }
    std::string scientific = negative ? "-" : "";
    scientific += digits.substr(0, 1);
    if (count > 1) {
        scientific += "." + digits.substr(1);
    }
    char tail[16];
    std::snprintf(tail, sizeof tail, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    scientific += tail;

    // 100000 becomes "1e+05", 5 characters against 6; 0.00015 ties with "1.5e-04" at 7 and stays
    // fixed.
    const std::string& text = scientific.size() < fixed.size() ? scientific : fixed;
    if (static_cast<std::size_t>(last - first) < text.size()) {
        return {last, std::errc::value_too_large};
    }
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc{}};
}

}  // namespace engine
