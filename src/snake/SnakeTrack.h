#pragma once
#include <cstddef>
#include <memory>

#include "engine/math/Vector3.h"

/// One recorded head position. Segments hold nodes directly; a node taken out of its track
/// keeps its point but has no neighbours any more, so a segment that still holds it reads its
/// point safely and finds no next node.
class SnakeTrackNode {
public:
    engine::Vector3 Value;

    /// The next newer node, or null at the newest end (and for nodes taken out of the track).
    const std::shared_ptr<SnakeTrackNode>& Next() const { return _next; }
    /// The next older node, or null at the oldest end.
    SnakeTrackNode* Previous() const { return _previous; }
    /// Whether the node is still part of a track.
    bool InTrack() const { return _inTrack; }

private:
    friend class SnakeTrack;
    std::shared_ptr<SnakeTrackNode> _next;
    SnakeTrackNode* _previous = nullptr;
    bool _inTrack = false;
};

using SnakeTrackNodePtr = std::shared_ptr<SnakeTrackNode>;

/// The head's recorded path, oldest point first, shared by every segment of one snake. Adding
/// at the newest end and removing at the oldest end are constant time.
class SnakeTrack {
public:
    SnakeTrack() = default;
    ~SnakeTrack() { Clear(); }
    SnakeTrack(const SnakeTrack&) = delete;
    SnakeTrack& operator=(const SnakeTrack&) = delete;

    /// The oldest node, or null when empty.
    const SnakeTrackNodePtr& First() const { return _first; }
    /// The newest node, or null when empty.
    SnakeTrackNodePtr Last() const;
    std::size_t Count() const { return _count; }
    bool Empty() const { return _count == 0; }

    /// Appends a point as the newest node and returns it.
    SnakeTrackNodePtr AddLast(engine::Vector3 point);
    /// Takes the oldest node out; nothing when empty.
    void RemoveFirst();
    /// Takes every node out (iteratively, so a long track cannot overflow the stack).
    void Clear();

private:
    SnakeTrackNodePtr _first;
    SnakeTrackNode* _last = nullptr;
    std::size_t _count = 0;
};
