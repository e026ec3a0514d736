#pragma once
#include <limits>
#include <string>

namespace engine {

// The values a number of content may take, declared with its field (TypeBuilder::Field): a price is at least 0,
// a period above 0, a volume or a probability from 0 to 1. A value outside stops the load with a ContentError
// naming the file and the field.
struct FieldRange {
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
    bool aboveMin = false;  // the minimum itself is outside

    static FieldRange AtLeast(double value) { return {value, std::numeric_limits<double>::infinity(), false}; }
    static FieldRange Above(double value) { return {value, std::numeric_limits<double>::infinity(), true}; }
    static FieldRange Between(double low, double high) { return {low, high, false}; }
    // Counts, prices, amounts and delays: nothing below zero.
    static FieldRange NotNegative() { return AtLeast(0); }
    // Periods, durations of repeated actions and sizes that divide: more than zero.
    static FieldRange Positive() { return Above(0); }
    // Probabilities, shares and volumes.
    static FieldRange Fraction() { return Between(0, 1); }

    bool Contains(double value) const;
    // "at least 0", "above 0", "from 0 to 1".
    std::string Describe() const;
};

}  // namespace engine
