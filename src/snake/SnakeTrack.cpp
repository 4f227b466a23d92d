/*
 * Links recorded points into a list in which each node owns its newer neighbour and points back to
 * the older one without owning it.
 */
#include "snake/SnakeTrack.h"

SnakeTrackNodePtr SnakeTrack::Last() const {
    if (!_last) return nullptr;
    // The newest node is owned by its older neighbour, or by _first when it is alone.
    if (_last->_previous) return _last->_previous->_next;
    return _first;
}

SnakeTrackNodePtr SnakeTrack::AddLast(engine::Vector3 point) {
    auto node = std::make_shared<SnakeTrackNode>();
    node->Value = point;
    node->_inTrack = true;
    node->_previous = _last;
    if (_last) {
        _last->_next = node;
    } else {
        _first = node;
    }
    _last = node.get();
    ++_count;
    return node;
}

void SnakeTrack::RemoveFirst() {
    if (!_first) return;
    SnakeTrackNodePtr old = std::move(_first);
    // Moving the link out hands the next node to _first and leaves a removed node, which a segment
    // may still hold, with no way into the track.
    _first = std::move(old->_next);
    if (_first) {
        _first->_previous = nullptr;
    } else {
        _last = nullptr;
    }
    old->_inTrack = false;
    old->_previous = nullptr;
    --_count;
}

void SnakeTrack::Clear() {
    while (_first) RemoveFirst();
}
