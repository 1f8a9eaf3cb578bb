/*
 * Walks the segments once, in groups that each run up to the next fixed end frame, with a cursor
 * holding the earliest frame the next label may take. A group that fits keeps its natural lengths
 * and has its last piece set against the fixed end; one that does not is scaled down by shrink.
 * Segments after the last fixed end simply follow each other. rulesFor prepares the fixed ends
 * that steer this walk.
 */
#include "tools/content_build/SegmentLayout.h"

#include <algorithm>

namespace contentbuild {

namespace {

/// Shares `total` frames among pieces in proportion to their natural lengths, each at least one.
std::vector<int> shrink(const std::vector<int>& natural, int total) {
    // Needs at least one piece, each length at least 1, and a total no smaller than the number of
    // pieces; the sum is then never zero. Lengths 10, 20 and 1 shared into 20 frames first give 6,
    // 12 and 1, and the frame left over makes the second 13.
    long long sum = 0;
    for (const int d : natural) {
        sum += d;
    }
    std::vector<int> out(natural.size(), 1);
    int given = 0;
    for (std::size_t k = 0; k < natural.size(); ++k) {
        out[k] = std::max(1, static_cast<int>(static_cast<long long>(natural[k]) * total / sum));
        given += out[k];
    }
    std::vector<std::size_t> order(natural.size());
    for (std::size_t k = 0; k < order.size(); ++k) {
        order[k] = k;
    }
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return natural[a] > natural[b]; });
    // The one-frame minimum may give out more than there is; the longest give it back.
    for (std::size_t n = 0; given > total && n < order.size(); ++n) {
        // No piece gives up its last frame. Lengths 30, 1, 1 and 1 in 4 frames start as 3, 1, 1
        // and 1, and the longest gives back 2.
        const int spare = std::min(out[order[n]] - 1, given - total);
        out[order[n]] -= spare;
        given -= spare;
    }
    // Rounding down leaves a few frames over; they go to the longest pieces first.
    for (std::size_t n = 0; given < total; n = (n + 1) % order.size()) {
        // A piece never grows past its natural length; once all have reached theirs the loop has
        // to stop, or it would circle forever.
        if (out[order[n]] < natural[order[n]]) {
            ++out[order[n]];
            ++given;
        } else if (std::all_of(order.begin(), order.end(),
                               [&](std::size_t k) { return out[k] >= natural[k]; })) {
            break;
        }
    }
    return out;
}

}  // namespace

ClipLayout layOutSegments(const std::vector<int>& naturalFrames, const LayoutRules& rules) {
    ClipLayout layout;
    const std::size_t n = naturalFrames.size();
    layout.segments.resize(n);
    std::vector<int> natural(n);
    for (std::size_t k = 0; k < n; ++k) {
        natural[k] = std::max(1, naturalFrames[k]);
    }
    // An index past the end of the list counts as not fixed, so an empty list leaves every segment
    // free.
    auto fixedEnd = [&](std::size_t k) -> std::optional<int> {
        return k < rules.fixedEnds.size() ? rules.fixedEnds[k] : std::nullopt;
    };
    const bool firstPinned = rules.firstSegmentFrom == 1 || rules.firstSegmentFrom == 2;
    int cursor = firstPinned ? rules.firstSegmentFrom : 2;

    // Lays pieces k..j-1 back to back from `cursor` at the given lengths.
    auto packFrom = [&](std::size_t from, std::size_t to, const std::vector<int>& lengths) {
        for (std::size_t k = from; k < to; ++k) {
            PlacedSegment& s = layout.segments[k];
            s.startFrame = cursor;
            s.pieceFrames = lengths[k - from];
            s.endFrame = cursor + s.pieceFrames;
            s.fit = s.pieceFrames < natural[k] ? PlacedSegment::Fit::Shortened
                                               : PlacedSegment::Fit::Natural;
            // The extra frame keeps the next label off this end frame, where playback stops.
            cursor = s.endFrame + 1;
        }
    };

    std::size_t i = 0;
    while (i < n) {
        std::size_t j = i;
        while (j < n && !fixedEnd(j)) {
            ++j;
        }
        if (j == n) {
            packFrom(
                i, n,
                std::vector<int>(natural.begin() + static_cast<std::ptrdiff_t>(i), natural.end()));
            break;
        }
        const int end = *fixedEnd(j);
        const int gaps = static_cast<int>(j - i);
        // Counts one frame between neighbouring segments on top of the natural lengths. From
        // cursor 2, lengths 10 and 20 need 31 frames. A fixed end of 40 offers 38, so they lie at
        // 2-12 and 20-40; an end of 30 offers only 28, so they shrink to 9 and 18 and lie at 2-11
        // and 12-30.
        int needed = gaps;
        for (std::size_t k = i; k <= j; ++k) {
            needed += natural[k];
        }
        const int available = end - cursor;
        const bool pinnedHere = j == 0 && firstPinned;
        if (needed <= available) {
            packFrom(i, j,
                     std::vector<int>(natural.begin() + static_cast<std::ptrdiff_t>(i),
                                      natural.begin() + static_cast<std::ptrdiff_t>(j)));
            PlacedSegment& s = layout.segments[j];
            s.endFrame = end;
            // A pinned first segment keeps its start, so the piece itself grows: from frame 1 to a
            // fixed end of 15, a piece of 10 becomes 14 and counts as padded. In any other case
            // the start moves and the length stays.
            s.startFrame = pinnedHere ? rules.firstSegmentFrom : end - natural[j];
            s.pieceFrames = end - s.startFrame;
            s.fit = s.pieceFrames > natural[j] ? PlacedSegment::Fit::Padded
                                               : PlacedSegment::Fit::Natural;
        } else {
            const int room = available - gaps;
            const int pieces = gaps + 1;
            // The problem is recorded and the layout still goes on. Room can be negative here, so
            // the total given to shrink is raised to one frame per piece, which it relies on.
            if (room < pieces) {
                layout.problems.push_back(
                    "end frame " + std::to_string(end) + " leaves no room for segment" +
                    (pieces > 1 ? "s " + std::to_string(i + 1) + "-" : std::string(" ")) +
                    std::to_string(j + 1) + " (they start at frame " + std::to_string(cursor) +
                    " at the earliest)");
            }
            std::vector<int> lengths =
                shrink(std::vector<int>(natural.begin() + static_cast<std::ptrdiff_t>(i),
                                        natural.begin() + static_cast<std::ptrdiff_t>(j) + 1),
                       std::max(room, pieces));
            packFrom(i, j + 1, lengths);
            // Exact when there was room; otherwise the last piece overruns and is cut to fit.
            PlacedSegment& s = layout.segments[j];
            s.endFrame = end;
            s.pieceFrames = std::max(1, end - s.startFrame);
            s.fit = s.pieceFrames < natural[j] ? PlacedSegment::Fit::Shortened
                                               : PlacedSegment::Fit::Natural;
        }
        cursor = end + 1;
        i = j + 1;
    }
    layout.totalFrames = n == 0 ? 1 : layout.segments.back().endFrame;
    return layout;
}

LayoutRules rulesFor(std::size_t segments, int count, int first, int last,
                     const std::vector<int>& fixedAll, int firstSegmentFrom) {
    LayoutRules rules;
    rules.firstSegmentFrom = firstSegmentFrom;
    if (count <= 0 || static_cast<std::size_t>(count) != segments) {
        return rules;
    }
    // The count is positive and equals the number of segments here, so front and back exist. A
    // full list of fixed ends takes precedence over first and last. Zero or less in either of
    // those means not fixed, and with a single segment a positive last replaces first.
    rules.fixedEnds.resize(segments);
    if (fixedAll.size() == segments) {
        for (std::size_t k = 0; k < segments; ++k) {
            rules.fixedEnds[k] = fixedAll[k];
        }
        return rules;
    }
    if (first > 0) {
        rules.fixedEnds.front() = first;
    }
    if (last > 0) {
        rules.fixedEnds.back() = last;
    }
    return rules;
}

}  // namespace contentbuild
