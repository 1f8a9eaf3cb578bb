/*
 * Folds fields one after another into a running 64-bit state, so both their order and their
 * lengths shape the result. Text, numbers and file contents all go through addBytes().
 */
#include "tools/content_build/ContentHash.h"

#include <cstdio>
#include <fstream>

namespace contentbuild {

void ContentHash::mix(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        // FNV-1a order: xor the byte in, then multiply. Unsigned bytes keep values from 0x80 up
        // from being sign-extended.
        state_ ^= p[i];
        state_ *= 0x100000001b3ull;
    }
}

ContentHash& ContentHash::addBytes(const void* data, std::size_t size) {
    const std::uint64_t n = size;
    mix(&n, sizeof n);
    mix(data, size);
    return *this;
}

ContentHash& ContentHash::add(std::string_view field) {
    return addBytes(field.data(), field.size());
}

ContentHash& ContentHash::add(std::int64_t number) {
    return addBytes(&number, sizeof number);
}

bool ContentHash::addFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // An empty file adds only a zero length, so it hashes apart from a missing one.
        add("<missing file>");
        return false;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    add(std::string_view(bytes));
    return true;
}

std::string ContentHash::hex() const {
    char buffer[17];
    std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(state_));
    return buffer;
}

}  // namespace contentbuild
