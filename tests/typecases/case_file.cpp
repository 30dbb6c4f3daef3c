/*
 * Parses case-file lines into Case values and reports case lines written more than once. ParseCase
 * trims a line and skips blank and comment lines. It splits the rest at the first " : " and the
 * first " => " after it. The head gives the box and optional bracketed flags, Sides and Codes read
 * the glyph codes on either side of "|", and ParseKey reads each key token. Every malformed part
 * throws std::runtime_error with a message naming that part.
 */
#include "case_file.h"

#include "glyph_chart.h"

#include <cctype>
#include <map>
#include <sstream>
#include <stdexcept>

namespace typecases {

using engine::GlyphString;
using engine::KeyStroke;

namespace {

// Trims only blanks, tabs and carriage returns; an all-blank string gives "".
std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

std::vector<std::string> Words(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// Each word must be a whole number from 0 to 255. A stoi failure, trailing characters (used short
// of the word's size) or a value out of range all raise the same error, as "x" or "300" do.
GlyphString Codes(const std::string& s) {
  GlyphString out;
  for (const std::string& w : Words(s)) {
    size_t used = 0;
    int v = -1;
    try {
      v = std::stoi(w, &used);
    } catch (...) {
      used = 0;
    }
    if (used != w.size() || v < 0 || v > 255)
      throw std::runtime_error("not a glyph code: '" + w + "'");
    out.push_back(static_cast<engine::GlyphCode>(v));
  }
  return out;
}

// "BEFORE | AFTER"
void Sides(const std::string& s, GlyphString& before, GlyphString& after) {
  // Splits at the first '|', so a second '|' lands in the after side and fails in Codes.
  size_t bar = s.find('|');
  if (bar == std::string::npos) throw std::runtime_error("missing '|' between before and after");
  before = Codes(s.substr(0, bar));
  after = Codes(s.substr(bar + 1));
}

// Matches the name exactly against FlagName of each flag index in turn.
std::optional<engine::Flag> FlagByName(const std::string& name) {
  for (int i = 0; i < engine::kFlagCount; ++i) {
    auto f = static_cast<engine::Flag>(i);
    if (name == engine::FlagName(f)) return f;
  }
  return std::nullopt;
}

}  // namespace

KeyStroke ParseKey(const std::string& t) {
  using namespace engine;
  if (t.size() == 1) {
    unsigned char c = t[0];
    // A single character must be printable and not a blank, so a space is written "<sp>".
    if (c < 33 || c > 126) throw std::runtime_error("unsupported key '" + t + "'");
    return StrokeForChar(c);
  }
  if (t == "<sp>") return StrokeForChar(' ');
  if (t == "<lt>") return StrokeForChar('<');
  if (t == "<gt>") return StrokeForChar('>');
  if (t == "<enter>") return StrokeForChar(13);
  if (t == "<esc>") return StrokeForChar(27);
  if (t == "<tab>") return StrokeForChar(9);
  if (t == "<bs>") return StrokeForChar(8);
  if (t == "<f2>") return {kVkF2, 0, -1};
  if (t.size() > 2 && t.front() == '<' && t.back() == '>') {
    std::string body = t.substr(1, t.size() - 2);
    int shift = 0;
    // Prefixes are tried once each, in the order C-, A-, S-. "<C-A-S-r>" sets all three bits, but
    // "<S-C-r>" leaves "C-r" as the body and throws.
    for (auto [prefix, bit] : {std::pair{"C-", kCtrl}, {"A-", kAlt}, {"S-", kShift}}) {
      if (body.rfind(prefix, 0) == 0) {
        shift |= bit;
        body = body.substr(2);
      }
    }
    if (shift == 0) throw std::runtime_error("unknown key '" + t + "'");
    int code;
    // A lower-case letter becomes its upper-case key code, as 'r' gives 'R'; "1" and "2" keep
    // their character code.
    if (body.size() == 1 && std::islower(static_cast<unsigned char>(body[0])))
      code = std::toupper(static_cast<unsigned char>(body[0]));
    else if (body == "1" || body == "2")
      code = body[0];
    else if (body == "space")
      code = kVkSpace;
    else if (body == "f2")
      code = kVkF2;
    else if (body == "kpdot")
      code = kVkDecimal;
    else
      throw std::runtime_error("unknown key '" + t + "'");
    KeyStroke k{code, shift, -1};
    // Only a chord with Shift alone and not F2 carries a typed character: "<S-x>" gives keyAscii
    // 'X', while "<A-x>" keeps -1.
    if (!(shift & (kCtrl | kAlt)) && code != kVkF2) k.keyAscii = CharForKey(code, shift & kShift);
    return k;
  }
  throw std::runtime_error("unknown key '" + t + "'");
}

std::optional<Case> ParseCase(const std::string& raw) {
  std::string line = Trim(raw);
  if (line.empty() || line[0] == '#') return std::nullopt;
  Case c;
  c.source = line;
  size_t colon = line.find(" : ");
  if (colon == std::string::npos) throw std::runtime_error("missing ' : ' before the keys");
  // Only the first " : " ends the head, so a later " : " among the keys reads as a colon key.
  size_t arrow = line.find(" => ", colon + 3);
  if (arrow == std::string::npos) throw std::runtime_error("missing ' => ' after the keys");

  std::string head = Trim(line.substr(0, colon));
  size_t sp = head.find_first_of(" \t");
  std::string box = head.substr(0, sp);
  std::string rest = sp == std::string::npos ? "" : Trim(head.substr(sp));
  if (box == "doc") {
    c.box = engine::BoxKind::Document;
  } else if (box == "find0" || box == "find1") {
    c.box = engine::BoxKind::Find;
    // The fifth character of "find0" or "find1" gives the index 0 or 1.
    c.findIndex = box[4] - '0';
  } else {
    throw std::runtime_error("unknown box '" + box + "' (doc, find0 or find1)");
  }
  // Flags are optional; without a leading '[' the whole rest is the "before | after" text.
  if (!rest.empty() && rest[0] == '[') {
    size_t close = rest.find(']');
    if (close == std::string::npos) throw std::runtime_error("missing ']' after the flags");
    for (const std::string& name : Words(rest.substr(1, close - 1))) {
      auto f = FlagByName(name);
      if (!f) throw std::runtime_error("unknown flag '" + name + "'");
      c.flags.push_back(*f);
    }
    rest = rest.substr(close + 1);
  }
  Sides(rest, c.before, c.after);

  // keyNames keeps the tokens as written, in the same order as keys.
  std::vector<std::string> keys = Words(line.substr(colon + 3, arrow - colon - 3));
  if (keys.empty()) throw std::runtime_error("no keys");
  for (const std::string& k : keys) c.keys.push_back(ParseKey(k));
  c.keyNames = keys;
  Sides(line.substr(arrow + 4), c.expectBefore, c.expectAfter);
  return c;
}

// Each case line is keyed by its words joined with single blanks, so "doc |  : k" matches "doc | :
// k". The map keeps the first place as name:line, counting lines from 1. A failed emplace marks a
// later copy, and each copy gets one message.
std::string DuplicateCases(const std::vector<CaseFileText>& files) {
  std::map<std::string, std::string> firstAt;  // the line's words, blank-separated: where first
  std::string out;
  for (const CaseFileText& file : files)
    for (std::size_t i = 0; i < file.lines.size(); ++i) {
      const std::string line = Trim(file.lines[i]);
      if (line.empty() || line[0] == '#') continue;
      std::string words;
      for (const std::string& w : Words(line)) words += (words.empty() ? "" : " ") + w;
      const std::string here = file.name + ":" + std::to_string(i + 1);
      const auto [at, first] = firstAt.emplace(words, here);
      if (!first) out += here + ": the same case as " + at->second + ": " + line + "\n";
    }
  return out;
}

std::string FormatCodes(const GlyphString& codes) { return GlyphLabels(codes); }

}  // namespace typecases
