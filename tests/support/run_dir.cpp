#include "tests/support/run_dir.h"

#include <fstream>
#include <sstream>

#include "engine/io/channels.h"

namespace zanto::test {

namespace {
std::string FileName(int channel) {
  if (channel == ch::kInput) return "input.dat";
  return "ch" + std::to_string(channel) + ".txt";
}
}  // namespace

RunDir::RunDir(const std::string& name) : scratch_(name), dir_(scratch_.Path()) {
  WriteNames();
}

void RunDir::WriteNames() const {
  std::ofstream names(dir_ / "Names.dat");
  names << "TEST 1.0.0  \nline 2\nline 3\nline 4\n";
  for (int channel : kNamesFileChannels) {
    const auto named = paths_.find(channel);
    names << (named != paths_.end() ? named->second : FileName(channel)) << '\n';
  }
}

void RunDir::SetPath(int channel, const std::string& path) {
  paths_[channel] = path;
  WriteNames();
}

std::filesystem::path RunDir::File(int channel) const {
  return dir_ / FileName(channel);
}

void RunDir::WriteInput(const std::string& text) const {
  WriteFile(ch::kInput, text);
}

void RunDir::WriteFile(int channel, const std::string& text) const {
  std::ofstream out(File(channel), std::ios::binary);
  out << text;
}

std::string RunDir::Read(int channel) const {
  return ReadText(File(channel));
}

bool RunDir::Exists(int channel) const {
  return std::filesystem::exists(File(channel));
}

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace zanto::test
