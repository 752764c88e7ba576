// The scenario-script tokenizer and loader.
#include "script.h"

#include <fstream>
#include <sstream>

namespace sky::sim {

// Turns script text into commands for the runner. LoadScript reads the file, ParseScript takes it
// line by line and Tokenize cuts each line into words, keeping track of which were quoted; Rest
// joins words back together for messages. The first bad line stops the parse and is reported by
// number. Lines without words produce no command, so each parsed command has at least one word,
// which the command lookup relies on.
std::string Command::Rest(std::size_t from) const {
    std::string out;
    for (std::size_t i = from; i < words.size(); ++i) {
        if (i > from) out += ' ';
        out += words[i].quoted ? "\"" + words[i].text + "\"" : words[i].text;
    }
    return out;
}

bool Tokenize(const std::string& line, std::vector<Token>& out, std::string& error) {
    out.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // A comment starts only where a word could start, so "a#b" stays one word.
        if (c == '#') break;
        Token token;
        if (c == '"') {
            token.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char d = line[i++];
                if (d == '"') {
                    closed = true;
                    break;
                }
                if (d != '\\') {
                    token.text += d;
                    continue;
                }
                // A backslash at the end of the line leaves the text unclosed, which is reported
                // below.
                if (i >= line.size()) break;
                const char e = line[i++];
                if (e == 'n')
                    token.text += '\n';
                else if (e == '"' || e == '\\')
                    token.text += e;
                else {
                    error = std::string("unknown escape \\") + e;
                    return false;
                }
            }
            if (!closed) {
                error = "unterminated text";
                return false;
            }
        } else {
            // Quotes inside a bare word are ordinary characters and do not protect spaces.
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                token.text += line[i++];
        }
        out.push_back(std::move(token));
    }
    return true;
}

bool ParseScript(const std::string& name, const std::string& text, Script& out, ParseError& error) {
    out.name = name;
    out.commands.clear();
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines count too, so numbers match the file.
        ++number;
        Command command;
        command.line = number;
        std::string message;
        if (!Tokenize(line, command.words, message)) {
            error = {number, message};
            return false;
        }
        if (!command.words.empty()) out.commands.push_back(std::move(command));
    }
    return true;
}

bool LoadScript(const std::filesystem::path& file, Script& out, ParseError& error) {
    // Binary mode may leave carriage returns in the text; Tokenize skips them as spaces.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = {0, "cannot read " + file.string()};
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseScript(file.stem().string(), text.str(), out, error);
}

}  // namespace sky::sim
