#include <gtest/gtest.h>

#include <CLI/CLI.hpp>

#include "engine/runtime/ManPage.h"

using engine::ManPage;

TEST(ManPage, RoffSpecialsAreEscaped) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"--data-dir", "\\-\\-data\\-dir"},
        {"C:\\path", "C:\\epath"},
        {".hidden line", "\\&.hidden line"},
        {"one\n'quoted", "one\n\\&'quoted"},
        {"a.b 'c'", "a.b 'c'"},
    };
    for (const auto& c : cases) EXPECT_EQ(ManPage::escape(c.in), c.out) << c.in;
}

TEST(ManPage, EveryVisibleOptionWithItsArgumentAndTheFooterAsFiles) {
    CLI::App app{"A test program"};
    bool flag = false, hidden = false;
    std::string dir;
    app.add_flag("--quiet", flag, "say nothing");
    app.add_option("--data-dir", dir, "where the data goes");
    app.add_flag("--secret", hidden, "not shown")->group("");
    app.footer("Files:\n  The album is in\n  DATA/Highlight.\n\n  Keep it.");
    const std::string man = ManPage::render(app, {"prog", "6", "1.2.3", "a program"});
    EXPECT_EQ(man.rfind(".TH PROG 6 ", 0), 0u) << man;
    EXPECT_NE(man.find("prog \\- a program"), std::string::npos);
    EXPECT_NE(man.find("\\fB\\-\\-quiet\\fR\nsay nothing"), std::string::npos) << man;
    EXPECT_NE(man.find("\\fB\\-\\-data\\-dir\\fR \\fITEXT\\fR\nwhere the data goes"),
              std::string::npos)
        << man;
    EXPECT_NE(man.find("\\fB\\-h\\fR, \\fB\\-\\-help\\fR"), std::string::npos) << man;
    EXPECT_EQ(man.find("secret"), std::string::npos) << "hidden options stay out";
    EXPECT_NE(man.find(".SH FILES\n.PP\nThe album is in DATA/Highlight.\n.PP\nKeep it.\n"),
              std::string::npos)
        << man;
}
