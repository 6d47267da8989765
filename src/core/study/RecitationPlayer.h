#pragma once

#include "core/study/StudyPlan.h"

#include <QString>

#include <functional>
#include <vector>

namespace tarvel {

class WordTable;

namespace study {

// A slider's position with its bounds; writing a position keeps it within
// them.
struct SliderValue {
    int position = 0;
    int minimum = 0;
    int maximum = 0;

    int clamp(int value) const;
};

// What a step reads from the plan and display pages.
struct StepInputs {
    SliderValue start;    // start_Pos: the position between steps
    int quantity = 10;    // position of End01
    int quantityMax = 10; // maximum of End01
    int speed = 5000;     // position of Speed, in ms
    QString wordLevel = QStringLiteral("0");
    bool autoReplay = false;
    int displayTimes = 1; // SpinEdit_DisplayTimes
    Order order = Order::Default;
};

// What a step leaves for the pages.
struct StepResult {
    int filterLevel = 0;  // the level slider's position before the row is shown
    int shownRow = 0;     // the row to show; 0 when no row passed the level filter
    bool advanced = false; // an order button moved the row (its caption goes to the status bar)
    int startPosition = 0; // the start slider's new position
    int nextInterval = 0;  // the interval until the next step, in ms
};

// The player's state between steps.
struct PlayerState {
    int currentRow = 0;
    int groupStart = 0;
    int groupSize = 0;
    unsigned passCount = 0;
    int groupIndex = 0;
};

// The recitation player's logic without timers: which row each step shows
// by group, loop, level filter and order, and the run switch that arms the
// next step. The caller owns the timers: it calls armNextStep() on every tick
// of the run switch and step() when an armed step falls due.
class RecitationPlayer {
public:
    // Draws a whole number uniformly from lo to hi inclusive.
    using Random = std::function<int(int lo, int hi)>;

    explicit RecitationPlayer(Random random);

    const PlayerState &state() const { return m_state; }
    bool running() const { return m_running; }
    bool armed() const { return m_armed; }
    // The interval an armed step waits: 1 ms until the first step, then the
    // speed the last step read.
    int interval() const { return m_interval; }

    // Starts the player with groups from the start position. Refused (false,
    // nothing changes) when the quantity is below 1.
    bool play(int startPosition, int quantity);
    // Stops arming steps; a step already armed still falls due once.
    void pause();
    // One tick of the run switch: arms a step when running and none is armed.
    // True when a step was newly armed.
    bool armNextStep();
    // One step; disarms.
    StepResult step(const StepInputs &in, const WordTable &table);
    // A step whose row was chosen elsewhere (the review queue of due-first
    // order): disarms, and the next step waits speed ms.
    void stepTaken(int speed);

    // Next, previous and first: the row to show. They neither bound the row
    // nor touch the groups.
    int next();
    int previous();
    int first();

private:
    // The rows that pass a level filter, kept while the table and the filter
    // stay the same.
    struct PassingRows {
        bool valid = false;
        quint64 revision = 0;
        QString wordLevel;
        std::vector<int> rows;
    };

    // The rows that pass, when already known for this table and filter.
    const std::vector<int> *knownPassingRows(const WordTable &table, const QString &wordLevel) const;
    const std::vector<int> &passingRows(const WordTable &table, const QString &wordLevel);
    // Moves currentRow by the order; true when an order acted.
    bool advance(const StepInputs &in);
    // The level search: true when currentRow ends on a row that passes.
    bool search(const StepInputs &in, const WordTable &table, bool &advanced);

    Random m_random;
    PassingRows m_passing;
    PlayerState m_state;
    bool m_running = false;
    bool m_armed = false;
    int m_interval = 1;
};

} // namespace study
} // namespace tarvel
