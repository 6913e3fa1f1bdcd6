/*
 * Holds a forum club as strings on top of what ForumRecord keeps. The JSON constructor passes the
 * same object to the base and to the key table of fields(), so both parts come from one reply.
 * Afterwards the setters replace single members without checks, and no member is worked out from
 * another. Campus also describes a club, but it is a separate class with other keys.
 */
#pragma once

#include <span>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "PXLibrary/PXRecordRule.h"
#include "app/model/ForumRecord.h"

// A club of the forum's club list.
class Club final : public ForumRecord {
public:
    // Builds the base with its default constructor too and leaves the strings declared here empty.
    Club() = default;
    // The base is complete before the strings here are filled, so filling may rely on it but not
    // the other way round.
    explicit Club(const nlohmann::json& dict);

    // AttachmentDto declares a fid too; it is not inherited from ForumRecord, so each class fills
    // its own.
    const std::string& fid() const { return m_fid; }
    void setFid(std::string value) { m_fid = std::move(value); }
    const std::string& pfid() const { return m_pfid; }
    void setPfid(std::string value) { m_pfid = std::move(value); }
    const std::string& name() const { return m_name; }
    void setName(std::string value) { m_name = std::move(value); }
    const std::string& nameJp() const { return m_nameJp; }
    void setNameJp(std::string value) { m_nameJp = std::move(value); }
    const std::string& nameQp() const { return m_nameQp; }
    void setNameQp(std::string value) { m_nameQp = std::move(value); }
    const std::string& status() const { return m_status; }
    void setStatus(std::string value) { m_status = std::move(value); }
    // Text, so convert before ordering by it: "10" sorts before "2" as a string.
    const std::string& displayorder() const { return m_displayorder; }
    void setDisplayorder(std::string value) { m_displayorder = std::move(value); }
    // A stored figure; adding a topic elsewhere does not raise it.
    const std::string& threads() const { return m_threads; }
    void setThreads(std::string value) { m_threads = std::move(value); }
    const std::string& posts() const { return m_posts; }
    void setPosts(std::string value) { m_posts = std::move(value); }
    const std::string& attentions() const { return m_attentions; }
    void setAttentions(std::string value) { m_attentions = std::move(value); }
    const std::string& dateline() const { return m_dateline; }
    void setDateline(std::string value) { m_dateline = std::move(value); }
    // Read from "description" in the JSON, without the doubled d.
    const std::string& ddescription() const { return m_ddescription; }
    void setDdescription(std::string value) { m_ddescription = std::move(value); }
    const std::string& rules() const { return m_rules; }
    void setRules(std::string value) { m_rules = std::move(value); }
    const std::string& moderator() const { return m_moderator; }
    void setModerator(std::string value) { m_moderator = std::move(value); }
    const std::string& icon() const { return m_icon; }
    void setIcon(std::string value) { m_icon = std::move(value); }
    const std::string& attachextensions() const { return m_attachextensions; }
    void setAttachextensions(std::string value) { m_attachextensions = std::move(value); }
    // A string and not a bool: a test for non-empty text would also accept "0", so compare the
    // value itself.
    const std::string& allowpost() const { return m_allowpost; }
    void setAllowpost(std::string value) { m_allowpost = std::move(value); }
    const std::string& allowhtml() const { return m_allowhtml; }
    void setAllowhtml(std::string value) { m_allowhtml = std::move(value); }
    const std::string& modnewposts() const { return m_modnewposts; }
    void setModnewposts(std::string value) { m_modnewposts = std::move(value); }
    const std::string& alloweditpost() const { return m_alloweditpost; }
    void setAlloweditpost(std::string value) { m_alloweditpost = std::move(value); }
    // Separate from displayorder; this class does not choose between them.
    const std::string& sort() const { return m_sort; }
    void setSort(std::string value) { m_sort = std::move(value); }

private:
    // Private, yet its rows let PXRecordRule write the private strings, because the member
    // pointers are formed inside Club.
    static std::span<const PXRecordField<Club>> fields();

    // These strings are destroyed with the club, which ends the references its getters returned.
    std::string m_fid;
    std::string m_pfid;
    std::string m_name;
    std::string m_nameJp;
    std::string m_nameQp;
    std::string m_status;
    std::string m_displayorder;
    std::string m_threads;
    std::string m_posts;
    std::string m_attentions;
    std::string m_dateline;
    std::string m_ddescription;
    std::string m_rules;
    std::string m_moderator;
    std::string m_icon;
    std::string m_attachextensions;
    std::string m_allowpost;
    std::string m_allowhtml;
    std::string m_modnewposts;
    std::string m_alloweditpost;
    std::string m_sort;
};
