// ClsHList: a doubly linked list of fixed-size records, each held as a copy
// in its own heap block and known by an id that the list hands out. Ids are
// unique, the chain is kept in ascending id order and a new record takes the
// smallest free id, so an id freed by a deletion is the next one reused.
//
// The list either owns its chain (mode 0) or works on a chain whose head is
// kept somewhere else (mode 1): the land transports under way live in one
// program-wide chain, and every list object over it is a short-lived view.
// In mode 1 each change of the head is passed to HeadChanged, where a derived
// class stores it, and destroying the view leaves the chain alive.
#pragma once

#include <cstdint>

struct HLIST_NODE {
  std::int32_t id;
  void* data;  // the record copy; null only in a chain built by hand
  HLIST_NODE* next;
  HLIST_NODE* prev;
};

class ClsHList {
 public:
  enum { kOwning = 0, kNotify = 1 };

  // An empty list that owns its nodes. A negative size counts as 0.
  explicit ClsHList(int record_size);
  // A view of an existing chain (null for an empty one).
  ClsHList(HLIST_NODE* head, int record_size);
  // Mode 0 frees every node and record; mode 1 leaves the chain as it is.
  virtual ~ClsHList();

  ClsHList(const ClsHList&) = delete;
  ClsHList& operator=(const ClsHList&) = delete;

  HLIST_NODE* GetHead() const { return head_; }
  int GetRecordSize() const { return record_size_; }
  int GetMode() const { return mode_; }

  // by_id 1: the node whose id is `key`; any other flag: the node `key`
  // steps after the head (0 = the head). Null when there is none.
  HLIST_NODE* FindNode(int key, int by_id) const;
  // Unlinks the node and frees it with its record. Removing the head makes
  // the next node the head and runs HeadChanged. Null is ignored.
  void RemoveNode(HLIST_NODE* node);
  // Stores a copy of `record` (record-size bytes; null stores zeros) under
  // the smallest free id and returns the id; -1 when memory runs out, the
  // list then being unchanged.
  int AddData(const void* record);
  // 1 when a node was found and removed, else 0.
  int DeleteData(int key, int by_id);
  // The id of the node at `position`, -1 when there is none.
  int GetId(int position) const;
  // Copies the node's record into `dest`: 1. 0 when `dest` is null or no
  // node is found (dest untouched); a node without a record is reported to
  // the debugger output, dest is zero-filled and 0 returned.
  int GetData(int key, int by_id, void* dest) const;
  // Overwrites the node's record from `src`: 1. 0 when `src` is null, no
  // node is found or the node has no record.
  int SetData(int key, int by_id, const void* src);
  // Frees every node and record; in mode 1 the (now empty) head is passed
  // to HeadChanged.
  void Clear();

 protected:
  // The head of the chain changed. Nothing here; a view over a chain kept
  // elsewhere stores `head` there.
  virtual void HeadChanged(HLIST_NODE* head);

 private:
  void FreeNode(HLIST_NODE* node);

  int mode_;
  HLIST_NODE* head_;
  int record_size_;
};
