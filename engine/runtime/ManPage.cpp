#include "engine/runtime/ManPage.h"

#include <CLI/CLI.hpp>
#include <sstream>

namespace engine {

std::string ManPage::escape(const std::string& text) {
    std::string out;
    out.reserve(text.size() + 8);
    bool lineStart = true;
    for (char c : text) {
        if (lineStart && (c == '.' || c == '\'')) out += "\\&";
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
        lineStart = c == '\n';
    }
    return out;
}

std::string ManPage::render(const CLI::App& app, const Info& info) {
    std::ostringstream m;
    std::string upper = info.name;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    m << ".TH " << upper << ' ' << info.section << " \"\" \"" << escape(info.name) << ' '
      << escape(info.version) << "\"\n";
    m << ".SH NAME\n" << escape(info.name) << " \\- " << escape(info.summary) << '\n';
    m << ".SH SYNOPSIS\n.B " << escape(info.name) << "\n[\\fIOPTIONS\\fR]\n";
    m << ".SH DESCRIPTION\n" << escape(app.get_description()) << '\n';
    m << ".SH OPTIONS\n";
    for (const CLI::Option* opt : app.get_options()) {
        if (opt->get_group().empty()) continue;  // hidden
        m << ".TP\n";
        std::string names;
        for (const auto& s : opt->get_snames())
            names += (names.empty() ? "" : ", ") + ("\\fB\\-" + s + "\\fR");
        for (const auto& l : opt->get_lnames())
            names += (names.empty() ? "" : ", ") + ("\\fB\\-\\-" + escape(l) + "\\fR");
        m << names;
        if (opt->get_expected_min() > 0) m << " \\fI" << escape(opt->get_type_name()) << "\\fR";
        m << '\n' << escape(opt->get_description()) << '\n';
    }
    // The footer as the FILES section: its heading line dropped, its indented lines joined
    // into paragraphs (a blank line starts the next one); roff fills them to the width.
    const std::string footer = app.get_footer();
    if (!footer.empty()) {
        m << ".SH FILES\n";
        std::istringstream lines(footer);
        std::string line, paragraph;
        bool first = true;
        auto flush = [&] {
            if (!paragraph.empty()) m << ".PP\n" << escape(paragraph) << '\n';
            paragraph.clear();
        };
        while (std::getline(lines, line)) {
            const auto start = line.find_first_not_of(' ');
            if (start == std::string::npos) {
                flush();
            } else if (first && start == 0 && line.back() == ':') {
                // the help's heading; the section has its own
            } else {
                paragraph += (paragraph.empty() ? "" : " ") + line.substr(start);
            }
            first = false;
        }
        flush();
    }
    return m.str();
}

}  // namespace engine
