#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace tarvel::srs {

// One line of a book's review history: an answer to a word, or an exposure
// (the word was shown and not answered: it changes no memory state and is
// not used for fitting). The state before the event is what the scheduler
// knew when it happened, kept for statistics (the prediction never saw the
// outcome); replaying a history recomputes states from times and grades.
struct ReviewEvent {
    enum class Kind { Answer, Exposure };
    Kind kind = Kind::Answer;
    QDateTime time;   // UTC, to the millisecond
    QString word;     // the headword, trimmed
    int row = 0;      // where the word stood: a hint only
    int grade = 0;    // 1–4 for an answer, 0 for an exposure
    // Learning days since the word's last answer; none for a new word.
    std::optional<int> elapsedDays;
    // The memory state before the event and its recall probability then;
    // none for a new word.
    std::optional<double> stability;
    std::optional<double> difficulty;
    std::optional<double> retrievability;

    bool isAnswer() const { return kind == Kind::Answer; }

    friend bool operator==(const ReviewEvent &, const ReviewEvent &) = default;
};

} // namespace tarvel::srs
