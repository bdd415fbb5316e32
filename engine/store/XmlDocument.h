// An XML document tree (pugixml) with loading from and atomic saving to the data folder.
// Nodes are pugixml's own: pugi::xml_node offers child(name), children(name), parent(),
// name(), append_child(name), remove_children(), text().get()/set().
#pragma once
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <string_view>

#include "engine/store/DataFolder.h"

namespace nf {

class XmlDocument {
 public:
  enum class LoadResult { Loaded, Missing, Corrupt };

  XmlDocument();
  XmlDocument(XmlDocument&&) noexcept;
  XmlDocument& operator=(XmlDocument&&) noexcept;
  ~XmlDocument();
  XmlDocument(const XmlDocument& other);
  XmlDocument& operator=(const XmlDocument& other);

  // Replaces the content; on failure the document is left empty and false is returned.
  // A text without a root element counts as a failure.
  bool parse(std::string_view text);
  // Missing: the document is left empty. Corrupt: the file is moved aside (kept, logged) and
  // the document is left empty, so the caller falls back as for a missing file.
  LoadResult load(const DataFolder& folder, std::string_view name);
  // Writes the whole document atomically, replacing the file.
  bool save(const DataFolder& folder, std::string_view name) const;
  std::string toString() const;

  bool empty() const { return !root(); }
  // The root element (null node when the document is empty).
  pugi::xml_node root() const;
  pugi::xml_document& doc() { return *doc_; }
  const pugi::xml_document& doc() const { return *doc_; }
  // Why the last parse or load failed ("" after a success).
  const std::string& error() const { return error_; }

  // Small helpers for game code that reads like the data it handles.
  static std::string text(pugi::xml_node node) { return node.text().get(); }
  static void setText(pugi::xml_node node, std::string_view text);
  static void removeChildren(pugi::xml_node node) { node.remove_children(); }
  static pugi::xml_node appendChild(pugi::xml_node parent, std::string_view name);

 private:
  std::unique_ptr<pugi::xml_document> doc_;
  std::string error_;
};

}  // namespace nf
