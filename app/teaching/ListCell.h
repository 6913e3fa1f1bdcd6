/*
 * Declares a table cell that builds its own labels, so a table needs only to create or reuse one
 * and call showTrip().
 */
#pragma once

#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

#include <memory>

class busTime;

// A bus trip in four columns of 80 points: time, place of departure, number of buses, remarks.
class ListCell final : public platform::TableViewCell {
public:
    // The constructor gives this identifier to the base class, so tables must dequeue with the
    // same one.
    static constexpr const char* kReuseIdentifier = "ListCell";

    ListCell();
    void showTrip(const busTime& trip);

    const std::shared_ptr<platform::Label>& time() const { return m_time; }
    const std::shared_ptr<platform::Label>& site() const { return m_site; }
    const std::shared_ptr<platform::Label>& number() const { return m_number; }
    const std::shared_ptr<platform::Label>& comment() const { return m_comment; }

private:
    // The four labels are set in the constructor and not replaced later.
    std::shared_ptr<platform::Label> m_time;
    std::shared_ptr<platform::Label> m_site;
    std::shared_ptr<platform::Label> m_number;
    std::shared_ptr<platform::Label> m_comment;
};
