// tests/testutil/convert_reference.h -- the automatic conversion's rules as they read, one step
// at a time.
//
// Slow on purpose: the class is decided in three walks over a copy of the scanned part, a
// removed byte is erased from the text, and every byte is looked at alone. TAutoSjisConv must
// give the same bytes, and leave the same flags, for any text. Where the rules leave a choice,
// this takes the one the converter makes: a row without a cell at the end stays as it is, and a
// removal closes up the whole rest of the text.
#pragma once

#include <cstddef>
#include <string>

namespace ostrel::testutil {

struct ShiftState {
  bool kanji = false;
  bool kana = false;
};

namespace convert_reference {

inline bool Within(unsigned char b, unsigned char low, unsigned char high) {
  return b >= low && b <= high;
}

enum class TextClass { kJis, kEuc, kSjis };

inline TextClass DecideClass(const std::string& text) {
  const std::string scanned = text.substr(0, text.find_first_of(std::string("\0\x1A\r\n", 4)));
  TextClass text_class = TextClass::kJis;
  int kana_pair = 0;
  bool ss2_seen = false;
  for (const char c : scanned) {
    const auto b = static_cast<unsigned char>(c);
    if (b <= 0x7F) continue;
    if (kana_pair != 2) kana_pair = kana_pair == 1 && Within(b, 0xA1, 0xDF) ? 2 : 0;
    if (b == 0x8E) {
      kana_pair = 1;
      ss2_seen = true;
    }
    if (text_class == TextClass::kJis) text_class = TextClass::kEuc;
    if (Within(b, 0x80, 0x9F) && b != 0x8E) text_class = TextClass::kSjis;
  }
  if (text_class != TextClass::kEuc) return text_class;
  for (std::size_t i = 0; i < scanned.size();) {
    if (static_cast<unsigned char>(scanned[i]) <= 0x7F) {
      ++i;
    } else if (i + 1 == scanned.size()) {
      return TextClass::kSjis;
    } else {
      i += 2;
    }
  }
  return ss2_seen && kana_pair == 0 ? TextClass::kSjis : TextClass::kEuc;
}

inline void PutPair(std::string& text, std::size_t i, int row, int cell) {
  const int d = (row - 0x21) * 94 + (cell - 0x21);
  int lead = d / 188 + 0x81;
  if (lead > 0x9F) lead += 0x40;
  int trail = d % 188 + 0x40;
  if (trail > 0x7E) trail += 1;
  text[i] = static_cast<char>(lead & 0xFF);
  text[i + 1] = static_cast<char>(trail & 0xFF);
}

inline void JisSteps(std::string& text, ShiftState& state) {
  const auto at = [&text](std::size_t i) -> unsigned char {
    return i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
  };
  for (std::size_t i = 0; i < text.size();) {
    const auto t = static_cast<unsigned char>(at(i) & 0x7F);
    text[i] = static_cast<char>(t);
    if (t == 0x0E || t == 0x0F) {
      state.kana = t == 0x0E;
      state.kanji = false;
      text.erase(i, 1);
      continue;
    }
    if (t == 0x1B) {
      for (const std::size_t k : {i + 1, i + 2}) {
        if (k < text.size()) text[k] = static_cast<char>(at(k) & 0x7F);
      }
      const unsigned char next = at(i + 1), after = at(i + 2);
      if (next == 0x24 && (after == 0x40 || after == 0x42)) {
        state = {.kanji = true, .kana = false};
        text.erase(i, 3);
        continue;
      }
      if (next == 0x28 && (after == 0x42 || after == 0x48 || after == 0x4A)) {
        state = {.kanji = false, .kana = false};
        text.erase(i, 3);
        continue;
      }
      if (next == 0x28 && after == 0x49) {
        state = {.kanji = false, .kana = true};
        text.erase(i, 3);
        continue;
      }
    }
    if (!state.kanji) {
      if (state.kana && Within(t, 0x21, 0x5F)) text[i] = static_cast<char>(t | 0x80);
      ++i;
    } else if (!Within(t, 0x21, 0x7E) || i + 1 == text.size()) {
      ++i;
    } else {
      PutPair(text, i, t, at(i + 1));
      i += 2;
    }
  }
}

inline void EucSteps(std::string& text, ShiftState& state) {
  const auto at = [&text](std::size_t i) -> unsigned char {
    return i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
  };
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char t = at(i), next = at(i + 1), after = at(i + 2);
    if (t == 0x1B && next == 0x28 && (after == 0x49 || after == 0x4A)) {
      state.kana = after == 0x49;
      text.erase(i, 3);
    } else if (t == 0x0E || t == 0x0F) {
      state.kana = t == 0x0E;
      text.erase(i, 1);
    } else if (state.kana) {
      if (Within(t, 0x21, 0x5F)) text[i] = static_cast<char>(t | 0x80);
      ++i;
    } else if (t == 0x8E && Within(next, 0xA1, 0xDF)) {
      text.erase(i, 1);
      ++i;
    } else if (Within(t, 0xA1, 0xFE)) {
      if (i + 1 == text.size()) {
        ++i;
      } else {
        PutPair(text, i, t & 0x7F, next & 0x7F);
        i += 2;
      }
    } else {
      text[i] = static_cast<char>(t & 0x7F);
      ++i;
    }
  }
}

}  // namespace convert_reference

inline std::string ReferenceConvert(std::string text, ShiftState& state) {
  if (text.empty()) return text;
  const convert_reference::TextClass text_class = convert_reference::DecideClass(text);
  if (text_class == convert_reference::TextClass::kJis) convert_reference::JisSteps(text, state);
  if (text_class == convert_reference::TextClass::kEuc) convert_reference::EucSteps(text, state);
  return text;
}

}  // namespace ostrel::testutil
