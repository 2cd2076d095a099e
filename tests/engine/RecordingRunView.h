// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "RunView.h"

// Writes every call the engine makes as one line of text, so a test can compare
// the calls of a step and their order with the expected list.
class RecordingRunView final : public pellwick::RunView {
public:
    std::vector<std::string> Calls;

    void DrawBoard() override { Calls.push_back("DrawBoard"); }
    void EraseBall(std::int16_t x, std::int16_t y) override { Calls.push_back(Point("EraseBall", x, y)); }
    void RedrawPathAround(std::int16_t x, std::int16_t y) override { Calls.push_back(Point("RedrawPathAround", x, y)); }
    void DrawBall(std::int16_t x, std::int16_t y) override { Calls.push_back(Point("DrawBall", x, y)); }
    void DrawCornerLetter(std::int16_t k) override { Calls.push_back("DrawCornerLetter " + std::to_string(k)); }
    void ShowBounces(const std::string& c) override { Calls.push_back("BouncesBox " + c); }
    void ShowPathLength(const std::string& c) override { Calls.push_back("PathLengthBox " + c); }
    void ShowIntersections(const std::string& c) override { Calls.push_back("IntersectionsBox " + c); }
    void ShowCorner(const std::string& c) override { Calls.push_back("CornerBox " + c); }
    void EnableInputs() override { Calls.push_back("EnableInputs"); }

private:
    static std::string Point(const char* name, int x, int y) {
        return std::string(name) + " " + std::to_string(x) + "," + std::to_string(y);
    }
};
