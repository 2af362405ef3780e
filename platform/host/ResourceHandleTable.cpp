/*
 * Numbers each distinct pdf_obj pointer from 1 upward and holds a reference on it until
 * destruction. A repeat Add returns the first number through numbers_, and Find turns a number
 * back into the object through objects_[number - 1].
 */
#include "platform/host/ResourceHandleTable.h"

ResourceHandleTable::~ResourceHandleTable() {
  for (pdf_obj* object : objects_) pdf_drop_obj(ctx_, object);
}

std::uint32_t ResourceHandleTable::Add(pdf_obj* object) {
  if (auto found = numbers_.find(object); found != numbers_.end()) return found->second;
  // Reserving first means the push_back below cannot fail after the map entry exists, so the map
  // and the vector stay in step.
  objects_.reserve(objects_.size() + 1);
  const auto number = static_cast<std::uint32_t>(objects_.size() + 1);
  numbers_.emplace(object, number);
  objects_.push_back(pdf_keep_obj(ctx_, object));
  return number;
}

pdf_obj* ResourceHandleTable::Find(std::uint32_t number) const {
  return number == 0 || number > objects_.size() ? nullptr : objects_[number - 1];
}
