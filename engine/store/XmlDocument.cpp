// XML documents: parsing, loading (a damaged file is kept aside and reported as corrupt) and
// atomic saving.
#include "engine/store/XmlDocument.h"

#include "engine/core/Log.h"

namespace nf {
namespace {

// Keep declarations, comments and processing instructions, so a document saved again holds
// everything it was loaded with.
constexpr unsigned kParseOptions =
    pugi::parse_default | pugi::parse_declaration | pugi::parse_comments | pugi::parse_pi | pugi::parse_doctype;

// Collects what pugixml saves. The library may hand over the text in several pieces, so each write
// appends.
struct StringWriter : pugi::xml_writer {
  std::string out;
  void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
};

}  // namespace

XmlDocument::XmlDocument() : doc_(std::make_unique<pugi::xml_document>()) {}
// Moving hands over the tree's pointer and leaves the source with a null doc_; parse(), load() and
// copy assignment then make a new tree, while toString() gives an empty text.
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;
XmlDocument::~XmlDocument() = default;

XmlDocument::XmlDocument(const XmlDocument& other) : XmlDocument() { doc_->reset(*other.doc_); }

XmlDocument& XmlDocument::operator=(const XmlDocument& other) {
  // Self-assignment must do nothing, because reset() destroys the current tree before copying the
  // other.
  if (this != &other) {
    if (!doc_) doc_ = std::make_unique<pugi::xml_document>();
    if (other.doc_) doc_->reset(*other.doc_); else doc_->reset();
    error_ = other.error_;
  }
  return *this;
}

bool XmlDocument::parse(std::string_view text) {
  if (!doc_) doc_ = std::make_unique<pugi::xml_document>();
  pugi::xml_parse_result r = doc_->load_buffer(text.data(), text.size(), kParseOptions, pugi::encoding_utf8);
  if (!r) {
    error_ = std::string(r.description()) + " at offset " + std::to_string(r.offset);
    // pugixml can keep the part it read before the error, so the tree is cleared to leave no half
    // document.
    doc_->reset();
    return false;
  }
  if (!doc_->document_element()) {
    error_ = "no root element";
    doc_->reset();
    return false;
  }
  int roots = 0;
  // Elements alone count, as the kept declarations, comments and instructions are top-level nodes
  // too. A comment and one element give 1; two elements side by side give 2 and are refused.
  for (pugi::xml_node n : doc_->children()) roots += n.type() == pugi::node_element ? 1 : 0;
  if (roots != 1) {
    error_ = "more than one root element";
    doc_->reset();
    return false;
  }
  error_.clear();
  return true;
}

XmlDocument::LoadResult XmlDocument::load(const DataFolder& folder, std::string_view name) {
  std::optional<std::string> text = folder.readText(name);
  if (!text) {
    if (!doc_) doc_ = std::make_unique<pugi::xml_document>();
    doc_->reset();
    // A failed read does not say why, so existence decides: an absent file is Missing, one that is
    // there is moved aside as Corrupt.
    if (!folder.exists(name)) {
      error_.clear();
      folder.folderInPlace(name);
      return LoadResult::Missing;
    }
    error_ = "cannot be read";
    folder.moveAside(name, error_);
    return LoadResult::Corrupt;
  }
  if (parse(*text)) return LoadResult::Loaded;
  folder.moveAside(name, "XML: " + error_);
  return LoadResult::Corrupt;
}

std::string XmlDocument::toString() const {
  StringWriter w;
  if (doc_) doc_->save(w, "  ", pugi::format_default, pugi::encoding_utf8);
  // A member of a local is not moved implicitly on return, so without std::move the text would be
  // copied.
  return std::move(w.out);
}

bool XmlDocument::save(const DataFolder& folder, std::string_view name) const {
  return folder.writeText(name, toString());
}

pugi::xml_node XmlDocument::root() const { return doc_ ? doc_->document_element() : pugi::xml_node(); }

void XmlDocument::setText(pugi::xml_node node, std::string_view text) {
  // pugixml takes a null-terminated string, which a string_view need not be; a zero byte inside
  // the text therefore ends it.
  node.text().set(std::string(text).c_str());
}

pugi::xml_node XmlDocument::appendChild(pugi::xml_node parent, std::string_view name) {
  return parent.append_child(std::string(name).c_str());
}

}  // namespace nf
