#pragma once

#include <cctype>
#include <string>

#include <gtest/gtest.h>

namespace brikon::test {

// Names a parameterised case after its description, so a failure says which case it was.
struct CaseName {
    template <typename Case>
    std::string operator()(const testing::TestParamInfo<Case>& info) const {
        std::string name;
        bool upper = true;
        for (const char letter : std::string(info.param.Description)) {
            if (std::isalnum(static_cast<unsigned char>(letter)) == 0) {
                upper = true;
                continue;
            }
            name.push_back(upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(letter))) : letter);
            upper = false;
        }
        return name;
    }
};

}  // namespace brikon::test
