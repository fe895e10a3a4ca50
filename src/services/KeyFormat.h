#pragma once
#include <cstdio>
#include <string>

// A settings-store key spelled by FORMAT with one number, such as "music_score_%d" for song 7.
inline std::string numberedKey(const char* format, int n) {
  char key[64];
  std::snprintf(key, sizeof key, format, n);
  return key;
}
