#pragma once
#include <string>

namespace CLI {
class App;
}

namespace engine {

// The manual page of a program, in roff (man(7)), written from the same option table that
// prints --help: the app's description, every visible option with its argument and text, and
// the help footer as the FILES section.
class ManPage {
public:
    struct Info {
        std::string name;     // the program, e.g. "quillo14"
        std::string section;  // "6" for games
        std::string version;  // shown in the footer line
        std::string summary;  // one line for NAME
    };
    static std::string render(const CLI::App& app, const Info& info);
    // Text made safe for roff: backslashes doubled, hyphens as \-, a leading dot or quote escaped.
    static std::string escape(const std::string& text);
};

}  // namespace engine
