#pragma once

#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

#include <memory>
#include <string>

class Score;

// A course of the scores: name, credit hours, and the score, red when it fails.
class ScoreCell final : public platform::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "ScoreCellID";

    ScoreCell();
    void showScore(const Score& score);

    // Whether the whole number the score text begins with is below 60 (a text without a leading
    // number counts as 0).
    static bool isFailing(const std::string& score);

    const std::shared_ptr<platform::Label>& nameLabel() const { return m_nameLabel; }
    const std::shared_ptr<platform::Label>& numLabel() const { return m_numLabel; }
    const std::shared_ptr<platform::Label>& creditLael() const { return m_creditLael; }

private:
    std::shared_ptr<platform::Label> m_nameLabel;
    std::shared_ptr<platform::Label> m_numLabel;
    std::shared_ptr<platform::Label> m_creditLael;
};
