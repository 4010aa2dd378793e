#pragma once
// Names of table-driven test cases. GoogleTest takes only letters, digits
// and underscores, so any other character of a case's name becomes '_'.

#include <gtest/gtest.h>

#include <cctype>
#include <string>

inline std::string testName(std::string name)
{
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

// For INSTANTIATE_TEST_SUITE_P: each case named after its `name` member.
struct NameOfCase {
    template <class Param> std::string operator()(const testing::TestParamInfo<Param>& info) const
    {
        return testName(info.param.name);
    }
};
