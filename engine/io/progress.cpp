#include "engine/io/progress.h"

#include <cctype>
#include <cstdio>
#include <string>

namespace zanto {

bool WriteProgress(const Channels& io, std::initializer_list<std::string_view> lines) {
  const std::string& path = io.path[ch::kProgress];
  if (path.empty()) return false;
  std::FILE* f = std::fopen(path.c_str(), "w");
  if (f == nullptr) return false;
  bool ok = true;
  for (std::string_view line : lines) {
    ok = std::fwrite(line.data(), 1, line.size(), f) == line.size() && ok;
    ok = std::fputc('\n', f) != EOF && ok;
  }
  return std::fclose(f) == 0 && ok;
}

namespace {
// A poll reads no further than this into the stop-request file: a request
// is a short integer, and a device or a huge file must not stall the run.
constexpr int kStopFileReadLimit = 4096;
constexpr std::size_t kStopTokenLimit = 32;

// The first value of a list-directed read: blanks and line ends separate,
// a comma or slash ends the value.
bool FirstToken(std::FILE* f, std::string& token) {
  int c = 0;
  int read = 0;
  while ((c = std::fgetc(f)) != EOF && (c == ' ' || c == '\t' || c == '\n' || c == '\r')) {
    if (++read > kStopFileReadLimit) return false;
  }
  if (c == EOF) return false;
  while (c != EOF && c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != ',' && c != '/') {
    token.push_back(static_cast<char>(c));
    if (token.size() > kStopTokenLimit) return false;
    c = std::fgetc(f);
  }
  return !token.empty();
}

bool ParseInteger(const std::string& s, long& value) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  if (i == s.size()) return false;
  for (std::size_t k = i; k < s.size(); ++k)
    if (!std::isdigit(static_cast<unsigned char>(s[k]))) return false;
  if (s.size() - i > 9) return false;
  value = std::stol(s);
  return true;
}
}  // namespace

bool StopRequested(const Channels& io) {
  const std::string& path = io.path[ch::kStopRequest];
  if (path.empty()) return false;
  std::FILE* f = std::fopen(path.c_str(), "r");
  if (f == nullptr) {
    if (std::FILE* created = std::fopen(path.c_str(), "a")) std::fclose(created);
    return false;
  }
  std::string token;
  long flag = 0;
  const bool read = FirstToken(f, token) && ParseInteger(token, flag);
  std::fclose(f);
  return read && flag == 1;
}

RunStatus PollRun(Channels& io) {
  if (AnyWriteFailed(io)) return RunStatus::WriteError;
  const auto now = std::chrono::steady_clock::now();
  if (now - io.last_stop_poll < kStopPollInterval) return RunStatus::Ok;
  io.last_stop_poll = now;
  return StopRequested(io) ? RunStatus::StoppedByUser : RunStatus::Ok;
}

RunPoll PollOf(Channels& io) {
  return RunPoll([](void* files) { return PollRun(*static_cast<Channels*>(files)); }, &io);
}

}  // namespace zanto
