// Scenario scripts: one command a line, quoted texts, comments.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace sky::sim {

struct Token {
    std::string text;
    bool quoted = false;
};

struct Command {
    int line = 0;
    std::vector<Token> words;
    // The words from index `from` on, joined by single spaces (quoted ones keep their quotes).
    std::string Rest(std::size_t from) const;
};

struct Script {
    std::string name;
    std::vector<Command> commands;
};

// Splits one line; false (with a message) for an unterminated quote or a bad escape.
bool Tokenize(const std::string& line, std::vector<Token>& out, std::string& error);

struct ParseError {
    int line = 0;
    std::string message;
};

// Reads a script; the name is the file's stem.
bool LoadScript(const std::filesystem::path& file, Script& out, ParseError& error);
bool ParseScript(const std::string& name, const std::string& text, Script& out, ParseError& error);

}  // namespace sky::sim
