#include "fuzz/engine_run.h"

#include <cctype>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

#include "engine/io/channels.h"
#include "engine/run/izanto.h"

namespace zanto::fuzz {

namespace {
std::string FileName(int channel) {
  if (channel == ch::kInput) return "input.dat";
  return "ch" + std::to_string(channel) + ".txt";
}

void WriteText(const std::filesystem::path& path, std::string_view text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// printf spells a non-finite value "nan", "-nan", "inf" (or upper case with
// %E), a stream "nan" or "inf", other code "NaN" or "Infinity".
bool IsToken(std::string_view t) {
  if (!t.empty() && (t.front() == '-' || t.front() == '+')) t.remove_prefix(1);
  std::string lower(t);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower == "nan" || lower == "infinity" || lower == "inf";
}

// A number's characters: anything else (a blank, "=", ",", "(") ends it.
bool InToken(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '+' || c == '-' || c == '.';
}
}  // namespace

EngineRun::EngineRun(std::filesystem::path dir) : dir_(std::move(dir)) {
  std::filesystem::remove_all(dir_);
  std::filesystem::create_directories(dir_);
  std::ofstream names(dir_ / "Names.dat");
  names << "FUZZ 1.0.0  \nline 2\nline 3\nline 4\n";
  for (int channel : kNamesFileChannels) names << FileName(channel) << '\n';
}

EngineRun::~EngineRun() {
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

std::filesystem::path EngineRun::File(int channel) const {
  return dir_ / FileName(channel);
}

EngineRun::Outcome EngineRun::Run(std::string_view input, std::chrono::milliseconds limit) {
  WriteText(File(ch::kInput), input);
  WriteText(File(ch::kStopRequest), "");
  std::mutex m;
  std::condition_variable done_cv;
  bool done = false;
  bool stop_requested = false;
  // The stop request a user would write once a run takes too long.
  std::thread watchdog([&] {
    std::unique_lock<std::mutex> lock(m);
    if (done_cv.wait_for(lock, limit, [&] { return done; })) return;
    stop_requested = true;
    WriteText(File(ch::kStopRequest), "1\n");
  });
  const auto start = std::chrono::steady_clock::now();
  Outcome o;
  o.status = RunInDirectory(dir_);
  o.elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - start);
  {
    std::lock_guard<std::mutex> lock(m);
    done = true;
  }
  done_cv.notify_one();
  watchdog.join();
  o.stop_requested = stop_requested;
  return o;
}

std::string EngineRun::ReadOutput(int channel) const {
  std::ifstream in(File(channel), std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool IsExpectedStatus(RunStatus s) {
  switch (s) {
    case RunStatus::InternalError:
    case RunStatus::RunControlFileError:
    case RunStatus::FileOpenError:
    case RunStatus::WriteError:
    case RunStatus::Code1:
    case RunStatus::Code2:
    case RunStatus::Code12:
      return false;
    default:
      return true;
  }
}

bool PrintsNonFinite(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && !InToken(text[i])) ++i;
    const std::size_t start = i;
    while (i < text.size() && InToken(text[i])) ++i;
    if (IsToken(text.substr(start, i - start))) return true;
  }
  return false;
}

}  // namespace zanto::fuzz
