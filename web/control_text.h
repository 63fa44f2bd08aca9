#pragma once

#include "access/words.h"
#include "board/board.h"
#include "board/colour.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace dolmix::web {

// A colour as CSS writes it, resolved through the one role table.
inline std::string cssColour(Colour colour)
{
    const Rgb rgb = resolve(colour);
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", rgb.red, rgb.green, rgb.blue);
    return text;
}

// Text inside a quoted HTML attribute or HTML text.
inline void appendHtml(std::string& out, std::string_view text)
{
    for (const char c : text) {
        switch (c) {
        case '"': out += "&quot;"; break;
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c;
        }
    }
}

// Text inside a JSON string; control characters never occur in board texts and are dropped.
inline void appendJsonString(std::string& out, std::string_view text)
{
    out += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        if (static_cast<unsigned char>(c) >= 0x20)
            out += c;
    }
    out += '"';
}

// One control as the page applies it: [index, text, text colour, background, visible, enabled, selected].
inline void appendControlJson(std::string& out, ControlId id, const ControlState& state)
{
    out += '[';
    out += std::to_string(id.index);
    out += ',';
    appendJsonString(out, state.text);
    out += ",\"" + cssColour(state.fore) + "\",\"" + cssColour(state.back) + "\",";
    out += state.visible ? "1," : "0,";
    out += state.enabled ? "1," : "0,";
    out += state.selected ? "1]" : "0]";
}

// What a cell of the sheet says before the text it shows. A screen reader in a browser reads a
// grid cell's text, not its name, so the page puts these words ahead of the text, heard and
// never seen: with the text they make the cell's name ("Kakkoset, pelaaja 1, vuorossa, ehdotus "
// and "4"). A cell's name always ends with its text.
inline std::string wordsBeforeText(const ControlWords& words, std::string_view text)
{
    const std::string_view name = words.name;
    return std::string(name.ends_with(text) ? name.substr(0, name.size() - text.size()) : name);
}

}  // namespace dolmix::web
