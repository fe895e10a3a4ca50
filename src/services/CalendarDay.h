#pragma once
#include <cstdint>
#include <string>

// Today's calendar day as "%d-%d-%d" (2016-3-5); stored under KEY (and flushed) when save is true.
std::string getLocationTime(const std::string& key, bool save);
// True exactly when the day stored under KEY (default "0") is today's text; stores today when save.
bool isSameDay(const std::string& key, bool save);
// Whole seconds since 1970-01-01 00:00 UTC.
int64_t getCurrentTime();
// Texts are kept in UTF-8 already; this passes them through unchanged.
std::string unicode2Utf8(const std::string& text);
