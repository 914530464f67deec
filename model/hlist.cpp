#include "hlist.h"

#include <cstdlib>
#include <cstring>

#include "platform/win32.h"

namespace {

std::size_t bytes_of(int record_size) { return static_cast<std::size_t>(record_size); }

}  // namespace

ClsHList::ClsHList(int record_size)
    : mode_(kOwning), head_(nullptr), record_size_(record_size < 0 ? 0 : record_size) {}

ClsHList::ClsHList(HLIST_NODE* head, int record_size)
    : mode_(kNotify), head_(head), record_size_(record_size < 0 ? 0 : record_size) {}

ClsHList::~ClsHList() {
  // Clear does not notify in mode 0, so no derived override is reached from
  // here; in mode 1 the chain belongs to whoever keeps its head.
  if (mode_ == kOwning) Clear();
  head_ = nullptr;
}

void ClsHList::HeadChanged(HLIST_NODE*) {}

HLIST_NODE* ClsHList::FindNode(int key, int by_id) const {
  if (by_id == 1) {
    for (HLIST_NODE* n = head_; n; n = n->next) {
      if (n->id == key) return n;
    }
    return nullptr;
  }
  if (key < 0) return nullptr;
  HLIST_NODE* n = head_;
  for (int i = 0; n && i < key; ++i) n = n->next;
  return n;
}

void ClsHList::FreeNode(HLIST_NODE* node) {
  std::free(node->data);
  std::free(node);
}

void ClsHList::RemoveNode(HLIST_NODE* node) {
  if (!node) return;
  if (node == head_) {
    head_ = node->next;
    if (head_) head_->prev = nullptr;
    FreeNode(node);
    HeadChanged(head_);
    return;
  }
  if (node->prev) node->prev->next = node->next;
  if (node->next) node->next->prev = node->prev;
  FreeNode(node);
}

int ClsHList::AddData(const void* record) {
  HLIST_NODE* node = static_cast<HLIST_NODE*>(std::calloc(1, sizeof(HLIST_NODE)));
  // One byte at least, so that a record of size 0 still has its block and is
  // never taken for a node without a record.
  void* data = std::calloc(1, record_size_ > 0 ? bytes_of(record_size_) : 1);
  if (!node || !data) {
    std::free(node);
    std::free(data);
    return -1;
  }
  if (record && record_size_ > 0) std::memcpy(data, record, bytes_of(record_size_));
  node->data = data;

  if (!head_) {
    node->id = 0;
    head_ = node;
    HeadChanged(head_);
    return 0;
  }

  // Walk while the ids run 0, 1, 2, ... without a gap.
  HLIST_NODE* cur = head_;
  std::int32_t counter = 0;
  while (cur->id == counter && cur->next) {
    cur = cur->next;
    ++counter;
  }

  if (cur->id == counter) {
    // No gap up to the last node: the new one goes after it.
    if (cur->next) OutputDebugStringA("okasi-yo ClsHList::AddData\n");
    node->id = cur->id + 1;
    node->prev = cur;
    node->next = cur->next;
    if (cur->next) cur->next->prev = node;
    cur->next = node;
  } else if (cur != head_) {
    // The first gap lies just before `cur`.
    node->id = cur->prev->id + 1;
    node->prev = cur->prev;
    node->next = cur;
    cur->prev->next = node;
    cur->prev = node;
  } else {
    // The head's id is above 0: id 0 is free.
    node->id = 0;
    node->next = head_;
    head_->prev = node;
    head_ = node;
    HeadChanged(head_);
  }
  return node->id;
}

int ClsHList::DeleteData(int key, int by_id) {
  HLIST_NODE* node = FindNode(key, by_id);
  if (!node) return 0;
  RemoveNode(node);
  return 1;
}

int ClsHList::GetId(int position) const {
  HLIST_NODE* node = FindNode(position, 0);
  return node ? node->id : -1;
}

int ClsHList::GetData(int key, int by_id, void* dest) const {
  if (!dest) return 0;
  HLIST_NODE* node = FindNode(key, by_id);
  if (!node) return 0;
  if (!node->data) {
    OutputDebugStringA("Error:no lpData Address \n");
    if (record_size_ > 0) std::memset(dest, 0, bytes_of(record_size_));
    return 0;
  }
  if (record_size_ > 0) std::memcpy(dest, node->data, bytes_of(record_size_));
  return 1;
}

int ClsHList::SetData(int key, int by_id, const void* src) {
  if (!src) return 0;
  HLIST_NODE* node = FindNode(key, by_id);
  if (!node || !node->data) return 0;
  if (record_size_ > 0) std::memcpy(node->data, src, bytes_of(record_size_));
  return 1;
}

void ClsHList::Clear() {
  HLIST_NODE* n = head_;
  while (n) {
    HLIST_NODE* next = n->next;
    FreeNode(n);
    n = next;
  }
  head_ = nullptr;
  if (mode_ == kNotify) HeadChanged(nullptr);
}
