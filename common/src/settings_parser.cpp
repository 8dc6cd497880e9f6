#include "settings_parser.h"

#include "settings_messages.h"

#include <climits>
#include <utility>

namespace Rinvo::detail {
namespace {

constexpr int kEnd = -1;

bool isWhite(int c) {
    return isSpace(c);
}
bool isBlank(int c) {
    return c != '\n' && isSpace(c);
}

// Parsed values keep every backslash twice; the writer halves the pairs.
void appendStored(std::string& value, int c) {
    value += static_cast<char>(c);
    if (c == '\\')
        value += '\\';
}

class Parser {
public:
    Parser(std::string_view text, const SettingsSource& source, Settings::Entries& entries)
        : m_text(text), m_source(source), m_entries(entries) {}

    void run() {
        for (;;) {
            skipComments();
            if (peek() == kEnd)
                return;
            if (peek() == '[') {
                get();
                readSection();
            } else {
                readSetting();
            }
        }
    }

private:
    int peek() const { return m_pos < m_text.size() ? static_cast<unsigned char>(m_text[m_pos]) : kEnd; }
    int get() {
        const int c = peek();
        if (c != kEnd)
            ++m_pos;
        return c;
    }
    void skipWhite() {
        while (isWhite(peek()))
            ++m_pos;
    }
    void skipBlanks() {
        while (isBlank(peek()))
            ++m_pos;
    }
    // Up to and including the next line feed.
    void skipLine() {
        for (int c = get(); c != kEnd && c != '\n'; c = get()) {
        }
    }
    void skipComments() {
        for (;;) {
            skipWhite();
            if (peek() != ';')
                return;
            skipLine();
        }
    }

    int lastPosition() const { return m_pos - 1 > static_cast<size_t>(INT_MAX) ? INT_MAX : int(m_pos - 1); }

    void readSection() {
        std::string name;
        for (int c = get(); c != ']'; c = get()) {
            if (c == kEnd)
                throw m_source.isFile ? msgSectionNameFile(name, m_source.path) : msgSectionNameString(name);
            name += static_cast<char>(c);
        }
        for (;;) {
            const int c = get();
            if (c == kEnd || c == '\n')
                break;
            if (c == ';') {
                skipLine();
                break;
            }
            if (!isWhite(c))
                throw m_source.isFile ? msgJunkFile() : msgJunkString(lastPosition());
        }
        m_section = std::move(name);
    }

    void readSetting() {
        skipBlanks();
        int c = peek();
        if (c == kEnd || c == '\n' || c == ';')
            return;

        std::string key;
        while ((c = peek()) != kEnd && !isWhite(c) && c != ';' && c != '=')
            key += static_cast<char>(get());
        if (key.empty())
            throw m_source.isFile ? msgNoKeyFile(m_section, m_source.path) : msgNoKeyString(m_section);

        std::string composite = compositeKey(m_section, key);
        if (peek() == '=') {
            get();
        } else {
            skipWhite();
            if (get() != '=')
                throw msgMissingEqual(composite);
        }

        std::vector<std::string> values;
        readValues(values);
        if (values.empty())
            values.emplace_back();
        m_entries[std::move(composite)] = std::move(values);
    }

    // Values up to the end of the line, following continuations.
    void readValues(std::vector<std::string>& values) {
        for (;;) {
            skipBlanks();
            if (peek() == '\\') {
                get();
                const size_t afterBackslash = m_pos;
                skipBlanks();
                const bool spaced = m_pos != afterBackslash;
                const int next = peek();
                if (next == kEnd)
                    return;
                if (next == ';') {
                    skipLine();
                    return;
                }
                if (next == '\n') {
                    // Continuation: a backslash opening the next line is an ordinary character.
                    get();
                    skipBlanks();
                } else if (spaced) {
                    values.emplace_back("\\\\");
                    continue;
                } else {
                    values.push_back(readUnquoted("\\\\"));
                    continue;
                }
            }

            const int c = peek();
            if (c == kEnd)
                return;
            if (c == '\n') {
                get();
                return;
            }
            if (c == ';') {
                skipLine();
                return;
            }
            if (c != '"') {
                values.push_back(readUnquoted({}));
                continue;
            }
            get();
            std::string value;
            const bool endedAtComment = readQuoted(value);
            values.push_back(std::move(value));
            if (endedAtComment) {
                skipLine();
                return;
            }
        }
    }

    std::string readUnquoted(std::string value) {
        for (int c = peek(); c != kEnd && !isWhite(c) && c != ';'; c = peek())
            appendStored(value, get());
        return value;
    }

    // After the opening quote. Returns true when the value ended at a ';' (consumed).
    bool readQuoted(std::string& value) {
        // The first character belongs to the value even when it is a quote.
        int c = get();
        if (c == kEnd)
            return false;
        appendStored(value, c);
        for (;;) {
            c = get();
            if (c == kEnd || c == '"')
                return false;
            if (c == ';')
                return true;
            appendStored(value, c);
        }
    }

    std::string_view m_text;
    size_t m_pos = 0;
    const SettingsSource& m_source;
    Settings::Entries& m_entries;
    std::string m_section;
};

} // namespace

void parseSettings(std::string_view text, const SettingsSource& source, Settings::Entries& entries) {
    Parser(text, source, entries).run();
}

} // namespace Rinvo::detail
