/*
 * Turns a chain of nested contexts into the file name and JSON pointer used in errors, and can
 * flatten it into one context that stands alone.
 */
#include "platform/core/LoadContext.h"

namespace engine {

std::string LoadContext::position() const {
  std::vector<const LoadContext*> chain;
  const LoadContext* outermost = this;
  // Collected from the inside out, then written in reverse: "/objects/2" with key "size" and index
  // 1 gives "/objects/2/size/1".
  for (; outermost->parent_ != nullptr; outermost = outermost->parent_) chain.push_back(outermost);
  std::string out = outermost->pointer;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    out += '/';
    if ((*it)->is_index_) {
      out += std::to_string((*it)->index_);
    } else {
      out += (*it)->key_;
    }
  }
  return out;
}

const std::string& LoadContext::file_name() const {
  const LoadContext* outermost = this;
  while (outermost->parent_ != nullptr) outermost = outermost->parent_;
  return outermost->file;
}

LoadContext LoadContext::detached() const {
  LoadContext c = *this;
  c.file = file_name();
  c.pointer = position();
  c.parent_ = nullptr;
  c.key_ = {};
  c.is_index_ = false;
  return c;
}

}  // namespace engine
