#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/NumberText.h"

namespace {

struct Case {
    const char* text;
    std::errc ec;
    std::size_t used;  // characters taken
    double value;      // when ec is success
};

// from_chars' general format: what it takes, where it stops, and the correctly rounded value.
const Case kCases[] = {
    {"0", {}, 1, 0.0},
    {"-1.25e3", {}, 7, -1250.0},
    {".5", {}, 2, 0.5},
    {"5.", {}, 2, 5.0},
    {"1e", {}, 1, 1.0},  // an exponent without digits is not part of the number
    {"1e+", {}, 1, 1.0},
    {"2E-2x", {}, 4, 0.02},
    {"0x1p3", {}, 1, 0.0},  // no hexadecimal in the general format
    {"12 34", {}, 2, 12.0},
    {"0.1", {}, 3, 0.1},
    {"9007199254740993", {}, 16, 9007199254740992.0},  // halfway: to even
    {"2.2250738585072011e-308", {}, 23, 2.2250738585072009e-308},
    {"1.7976931348623157e308", {}, 22, 1.7976931348623157e308},
    {"-0", {}, 2, -0.0},
    {"inf", {}, 3, std::numeric_limits<double>::infinity()},
    {"-Infinity", {}, 9, -std::numeric_limits<double>::infinity()},
    {"1e400", std::errc::result_out_of_range, 5, 0.0},
    {"+1", std::errc::invalid_argument, 0, 0.0},
    {" 1", std::errc::invalid_argument, 0, 0.0},
    {"-", std::errc::invalid_argument, 0, 0.0},
    {".", std::errc::invalid_argument, 0, 0.0},
    {"", std::errc::invalid_argument, 0, 0.0},
    {"e5", std::errc::invalid_argument, 0, 0.0},
};

template <typename Reader>
void CheckAll(Reader read, const char* name) {
    for (const Case& c : kCases) {
        const std::string text = c.text;
        double v = 42.0;
        const auto r = read(text.data(), text.data() + text.size(), v);
        EXPECT_EQ(r.ec, c.ec) << name << ": " << c.text;
        if (c.ec == std::errc::invalid_argument) {
            EXPECT_EQ(r.ptr, text.data()) << name << ": " << c.text;
        } else {
            EXPECT_EQ(static_cast<std::size_t>(r.ptr - text.data()), c.used) << name << ": " << c.text;
        }
        if (c.ec == std::errc{}) {
            EXPECT_EQ(v, c.value) << name << ": " << c.text;
            EXPECT_EQ(std::signbit(v), std::signbit(c.value)) << name << ": " << c.text;
        } else {
            EXPECT_EQ(v, 42.0) << name << ": a failed read keeps the value: " << c.text;
        }
    }
}

}  // namespace

// The reader the game uses and the C-library one the browser build uses instead agree with the
// standard's grammar and rounding on every case.
TEST(NumberText, ReadsTheGeneralFormatCorrectlyRounded) {
    CheckAll([](const char* f, const char* l, double& v) { return engine::ReadFloat(f, l, v); }, "ReadFloat");
    CheckAll([](const char* f, const char* l, double& v) { return engine::ReadFloatByStrtod(f, l, v); },
             "ReadFloatByStrtod");
}

TEST(NumberText, FloatsRoundOnceAndIntegersKeepTheirOwnReader) {
    const std::string t = "0.1";
    float f = 0;
    EXPECT_EQ(engine::ReadFloatByStrtod(t.data(), t.data() + t.size(), f).ec, std::errc{});
    EXPECT_EQ(f, 0.1f);
    const std::string big = "3.4028236e38";  // past FLT_MAX by more than half an ulp
    EXPECT_EQ(engine::ReadFloatByStrtod(big.data(), big.data() + big.size(), f).ec,
              std::errc::result_out_of_range);
    EXPECT_EQ(f, 0.1f);
    int i = 0;
    const std::string n = "-17x";
    const auto r = engine::FromChars(n.data(), n.data() + n.size(), i);
    EXPECT_EQ(r.ec, std::errc{});
    EXPECT_EQ(i, -17);
    EXPECT_EQ(r.ptr, n.data() + 3);
}
