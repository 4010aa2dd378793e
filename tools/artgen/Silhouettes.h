#pragma once
// The outlines of the three shaped windows, built row by row so that their
// banded regions come out exactly as the windows expect.

#include "Common.h"

#include <QPainterPath>
#include <QPointF>

#include <utility>
#include <vector>

namespace art {

using Run = std::pair<int, int>;          // [left, right)
using RowRuns = std::vector<std::vector<Run>>;

Mask maskFromRows(const RowRuns& rows, int width);

// Main window: 780 x 520 picture, outline inside (3, 4)-(777, 458).
Mask mainOutline();

// Information page: 960 x 680, a rounded frame (29, 38)-(924, 649).
Mask informationOutline();

// Donation page: 720 x 514, the ribbon (3, 7)-(716, 504), with a tag on its
// hanging tail and a wider sash end where the page's controls sit.
Mask donationOutline();

// The donation ribbon's centre line, sampled densely from the sash's end
// to the hanging tail's end, with its width, unit normal and both edges.
struct Ribbon {
    std::vector<QPointF> centre;
    std::vector<double> width;
    std::vector<QPointF> normal;
    std::vector<QPointF> left;
    std::vector<QPointF> right;

    // The quadrilateral between samples i and i + 1.
    QPainterPath piece(std::size_t i) const;
    // The swallow-tail cut at the start (sash) or the end (hanging tail).
    QPainterPath endNotch(bool start, double depth) const;
};
Ribbon donationRibbon();

// Prints region statistics of a mask (used while shaping the outlines).
void printOutlineStats(const char* name, const Mask& mask);

} // namespace art
