/*
 * Builds a circular doubly linked list on one heap sentinel. The constructor links the sentinel to
 * itself, and every insertion goes through InsertBetween. Remove and Clear unlink or free nodes
 * while keeping count equal to the number of nodes. The sentinel lives from construction to
 * destruction, so First, Last and End never return null.
 */
#include "engine/core/List.h"

List::List() : sentinel(new Node) {
    sentinel->next = sentinel;
    sentinel->previous = sentinel;
}

List::~List() {
    Clear();
    delete sentinel;
}

void List::InsertBetween(Node* before, Node* after, void* value) {
    // The aggregate order is next, previous, value, so the new node points forward to after and
    // back to before.
    auto* node = new Node{after, before, value};
    before->next = node;
    after->previous = node;
    ++count;
}

void List::PushFront(void* value) {
    InsertBetween(sentinel, sentinel->next, value);
}

void List::PushBack(void* value) {
    InsertBetween(sentinel->previous, sentinel, value);
}

int32_t List::Remove(void* value) {
    int32_t removed = 0;
    Node* node = sentinel->next;
    while (node != sentinel) {
        // Next is read before a possible delete, so the walk goes on after the current node is
        // freed.
        Node* next = node->next;
        if (node->value == value) {
            node->previous->next = node->next;
            node->next->previous = node->previous;
            delete node;
            --count;
            ++removed;
        }
        node = next;
    }
    return removed;
}

void List::Clear() {
    Node* node = sentinel->next;
    while (node != sentinel) {
        Node* next = node->next;
        delete node;
        node = next;
    }
    sentinel->next = sentinel;
    sentinel->previous = sentinel;
    count = 0;
}
