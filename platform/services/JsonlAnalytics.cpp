// The JSON-lines analytics sink.
#include "platform/services/JsonlAnalytics.h"

#include <cctype>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/store/DataFolder.h"
#include "engine/store/FileSystem.h"
#include "engine/core/Json.h"

namespace nf {
namespace {

std::string lower(const std::string& s) {
  std::string out;
  for (char c : s) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string paramValue(const AnalyticsParam& p) {
  if (auto* s = std::get_if<std::string>(&p.value)) return jsonString(*s);
  if (auto* i = std::get_if<int64_t>(&p.value)) return std::to_string(*i);
  return jsonNumber(std::get<double>(p.value));
}

// Identifiers are replaced before the event is kept anywhere, in the file or in memory.
AnalyticsParam withoutIdentifier(const AnalyticsParam& p) {
  if (!JsonlAnalytics::isIdentifierName(p.name)) return p;
  std::string text;
  if (auto* s = std::get_if<std::string>(&p.value)) text = *s;
  else if (auto* i = std::get_if<int64_t>(&p.value)) text = std::to_string(*i);
  else text = jsonNumber(std::get<double>(p.value));
  return {p.name, JsonlAnalytics::pseudonym(text)};
}

}  // namespace

JsonlAnalytics::JsonlAnalytics(DataFolder* data, std::function<int64_t()> nowMs)
    : data_(data), nowMs_(std::move(nowMs)) {
  if (!data_) return;
  const std::optional<std::string> stored = data_->readText(kSwitchFile);
  if (!stored) return;
  if (*stored == "on\n") enabled_ = true;
  else if (*stored != "off\n") Log::warning("Analytics: the stored collection switch cannot be read; collection stays off");
}

void JsonlAnalytics::setCollectionEnabled(bool on) {
  const bool changed = on != enabled_;
  enabled_ = on;
  if (!changed || !data_) return;
  if (!data_->writeText(kSwitchFile, on ? "on\n" : "off\n"))
    Log::error("Analytics: cannot store the collection switch; it holds for this launch only");
}

JsonlAnalytics::~JsonlAnalytics() { flush(); }

bool JsonlAnalytics::isIdentifierName(const std::string& name) {
  std::string n = lower(name);
  auto endsWith = [&](const char* suffix) {
    std::string s(suffix);
    return n.size() >= s.size() && n.compare(n.size() - s.size(), s.size(), s) == 0;
  };
  return n == "id" || endsWith("_id") || endsWith("-id") || (name.size() > 2 && endsWith("id") &&
         std::isupper(static_cast<unsigned char>(name[name.size() - 2]))) ||
         n.find("email") != std::string::npos || n.find("advertising") != std::string::npos;
}

std::string JsonlAnalytics::pseudonym(const std::string& value) {
  // FNV-1a, salted so that the stored value cannot be looked up in a table of plain ids.
  uint64_t h = 1469598103934665603ull;
  for (char c : std::string("ninefold-analytics:") + value) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  char buf[24];
  std::snprintf(buf, sizeof buf, "h:%016llx", static_cast<unsigned long long>(h));
  return buf;
}

std::string JsonlAnalytics::eventLine(const Event& e) {
  std::string line = "{\"name\":" + jsonString(e.name) + ",\"params\":{";
  bool first = true;
  for (const AnalyticsParam& p : e.params) {
    if (!first) line += ',';
    first = false;
    line += jsonString(p.name) + ":" + paramValue(p);
  }
  line += "},\"time\":" + std::to_string(e.timeMs) + "}";
  return line;
}

std::string JsonlAnalytics::propertyLine(const std::string& name, const std::string& value, int64_t timeMs) {
  std::string v = isIdentifierName(name) ? pseudonym(value) : value;
  return "{\"user_property\":" + jsonString(name) + ",\"value\":" + jsonString(v) + ",\"time\":" +
         std::to_string(timeMs) + "}";
}

void JsonlAnalytics::logEvent(const std::string& name, const std::vector<AnalyticsParam>& params) {
  if (!enabled_) {
    ++dropped_;
    return;
  }
  Event e{name, {}, nowMs_ ? nowMs_() : 0};
  for (const AnalyticsParam& p : params) e.params.push_back(withoutIdentifier(p));
  append(eventLine(e));
  untaken_.push_back(std::move(e));
}

void JsonlAnalytics::setUserProperty(const std::string& name, const std::string& value) {
  if (!enabled_) {
    ++dropped_;
    return;
  }
  append(propertyLine(name, value, nowMs_ ? nowMs_() : 0));
}

std::vector<JsonlAnalytics::Event> JsonlAnalytics::takeEvents() {
  std::vector<Event> out = std::move(untaken_);
  untaken_.clear();
  return out;
}

void JsonlAnalytics::append(std::string line) {
  waiting_ += line;
  waiting_ += '\n';
}

void JsonlAnalytics::flush() {
  if (waiting_.empty() || !data_) {
    waiting_.clear();
    return;
  }
  FileSystem& fs = data_->fileSystem();
  const std::string path = data_->path(kFileName);
  if (!fileKnown_) {
    // What earlier launches left, read once: its size (for the rotation) and whether its last
    // line is whole. Only those two facts are kept.
    const std::optional<std::string> before = fs.read(path);
    fileBytes_ = before ? before->size() : 0;
    tornEnd_ = before && !before->empty() && before->back() != '\n';
    fileKnown_ = true;
  }
  if (fileBytes_ > 0 && fileBytes_ + waiting_.size() > kRotateBytes) {
    fs.rename(path, path + ".1");
    fileBytes_ = 0;
    tornEnd_ = false;
  }
  // The new lines are appended, never the file rewritten; a torn last line (a write cut short)
  // stays apart from them on its own line.
  if (tornEnd_) waiting_.insert(waiting_.begin(), '\n');
  if (fs.append(path, waiting_)) {
    fileBytes_ += waiting_.size();
    tornEnd_ = false;
    writeFailed_ = false;
  } else {
    // Part of it may have reached the file: look again before the next lines.
    fileKnown_ = false;
    if (!writeFailed_) {
      writeFailed_ = true;
      Log::error("Analytics: cannot write " + std::string(kFileName) + "; these events are not kept");
    }
  }
  waiting_.clear();
}

}  // namespace nf
