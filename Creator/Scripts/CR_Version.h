#pragma once

#include <string_view>

/// The object creator's version text.
class CR_Version {
public:
    static constexpr std::string_view version = "V1.0";
};
