#pragma once

#include <cstdint>

// Doubly linked list of pointer-sized values around a sentinel node, whose next and previous
// point to itself when the list is empty. The list never owns what the values point to.
class List {
public:
    struct Node {
        Node* next = nullptr;
        Node* previous = nullptr;
        void* value = nullptr;
    };

    List();
    List(const List&) = delete;
    List& operator=(const List&) = delete;
    ~List();

    void PushFront(void* value);
    void PushBack(void* value);
    // Removes every node whose value equals value; returns how many were removed.
    int32_t Remove(void* value);
    // Frees all nodes but the sentinel.
    void Clear();

    [[nodiscard]] int32_t Count() const { return count; }
    [[nodiscard]] Node* First() const { return sentinel->next; }
    [[nodiscard]] Node* Last() const { return sentinel->previous; }
    // The end marker of a walk: for (auto* n = list.First(); n != list.End(); n = n->next)
    [[nodiscard]] const Node* End() const { return sentinel; }

private:
    void InsertBetween(Node* before, Node* after, void* value);

    Node* sentinel = nullptr;
    int32_t count = 0;
};
