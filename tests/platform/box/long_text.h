// Text as a paste from elsewhere gives it, for the tests of long paragraphs.
#pragma once

#include <QString>

namespace platform {

// One paragraph of `chars` characters of words of plain letters: more than
// the box lays out whole where `chars` is over 4,096. The same seed gives the
// same words.
inline QString LongParagraphText(int chars, unsigned seed) {
  static const char* const kWords[] = {"kemon", "achhen", "ami", "bhalo", "achhi", "dhonnobad",
                                       "tumi", "kothay", "jachchho", "boi", "porchhi", "aj"};
  QString text;
  while (text.size() < chars) {
    seed = seed * 1103515245u + 12345u;
    text += QString::fromLatin1(kWords[(seed >> 16) % 12]) + QLatin1Char(' ');
  }
  text.truncate(chars);
  return text;
}

}  // namespace platform
