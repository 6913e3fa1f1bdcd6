/*
 * Runs one conversation: shows stored and new messages and sends text, pictures and voice.
 * m_msgRecords is the list behind the table and mixes message rows with time rows, which hold no
 * message. Outgoing content starts in outgoing(), which needs a signed-in user; text then goes to
 * the chat service through sendMsg, pictures and voice to the media sender through upload, and
 * both paths end in show(). Notifications append received messages and update the state of sent
 * ones. m_chatOther has to be set before the view loads, since viewDidLoad takes the title and
 * conversation from it.
 */
#include "UI/IM/screens/WCSendMessageController.h"

#include "PXLibrary/PXUtil.h"
#include "PXLibrary/RefreshTableHeaderView.h"
#include "PXLibrary/TableFactory.h"
#include "PXLibrary/TableRows.h"
#include "UI/IM/faces/CreateChatMsgView.h"
#include "UI/IM/faces/EmojiBoard.h"
#include "UI/IM/screens/ChatRecorderView.h"
#include "UI/IM/screens/WCChatSelectionView.h"
#include "UI/IM/screens/WCMessageCell.h"
#include "UI/IM/service/AmrCodec.h"
#include "UI/IM/service/ChatContact.h"
#include "UI/IM/service/ChatMediaSender.h"
#include "UI/IM/service/IMDBManager.h"
#include "UI/IM/service/IMMessageManager.h"
#include "UI/IM/service/IMMessageObj.h"
#include "app/base/ScreenSettings.h"
#include "app/shell/SignInPrompt.h"
#include "app/state/GlobalSetting.h"
#include "app/state/User.h"
#include "app/ui/Dialog.h"
#include "app/ui/QZUtils.h"
#include "app/ui/ViewAnimation.h"
#include "platform/DateFormatter.h"
#include "platform/Log.h"
#include "platform/WhileAlive.h"
#include "platform/media/AudioRecorder.h"
#include "platform/media/CafFile.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenFactory.h"
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

using platform::Rect;

namespace {

// How many messages one pull asks the database for.
constexpr std::size_t kOlderPage = 10;
// The text field, and the talk button in its place
const Rect kFieldFrame{40, 7, 180, 30};

// Stored messages as the screen shows them: by id, those still on their way (uploading, or
// waiting for the service) marked.
void prepareForShow(IMDBManager::Messages& messages) {
    // Ascending ids put the lowest id in the first message row; headerRereshing counts on this
    // when it asks for older history by that row's id.
    std::sort(messages.begin(), messages.end(),
              [](const auto& a, const auto& b) { return a->messageId() < b->messageId(); });
    const auto& client = IMMessageManager::shareMessageInstance();
    const auto& uploads = ChatMediaSender::shared();
    // The flag is worked out again at each load from what the two services hold at that moment.
    // Either is enough, because a picture still uploading has not been handed to the chat service
    // yet.
    for (const auto& m : messages)
        m->setAwaitingAck(client.isAwaitingAck(m->messageId()) ||
                          uploads.isUploading(m->messageId()));
}

// Both have to match: the same id under another revType is another conversation.
bool ofConversation(const IMMessageObj& message, const ChatViewOjb& other) {
    return message.otherId() == other.otherId() && message.revType() == other.revType();
}

// Empty for a time row and for a message without a time, so neither can serve as the time to
// measure a gap from.
std::optional<double> timeOf(const WCSendMessageController::Row& row) {
    return row.message ? row.message->contentTime() : std::nullopt;
}

} // namespace

WCSendMessageController::WCSendMessageController() {
    // These can fire before the view is loaded, so refresh and delivered return early while there
    // is no table.
    auto& center = platform::NotificationCenter::defaultCenter();
    m_receiveObservation = center.addObserver(
        IMMessageManager::kReceiveNotification,
        [this](const platform::Notification& notification) { reciveMsg(notification); });
    m_reloadObservation = center.addObserver(IMMessageManager::kUserInfoReloadNotification,
                                             [this](const platform::Notification&) { refresh(); });
    m_deliveryObservation = center.addObserver(
        IMMessageManager::kDeliveryNotification,
        [this](const platform::Notification& notification) { delivered(notification); });
    m_uploadFailedObservation = center.addObserver(
        ChatMediaSender::kUploadFailedNotification,
        [this](const platform::Notification& notification) { uploadFailed(notification); });
}

WCSendMessageController::~WCSendMessageController() {
    // A recording cut short by the screen going is not kept
    if (auto file = m_recordAudio.recorder() ? m_recordAudio.stopRecord() : std::nullopt) {
        // The error_code form reports a failed removal without throwing, which a destructor must
        // not do.
        std::error_code error;
        std::filesystem::remove(*file, error);
    }
}

// Fills in the conversation one named value at a time, for a caller that does not build a
// ChatViewOjb itself. The first call makes the object, and names other than these four are
// ignored.
void WCSendMessageController::setSetting(const std::string& name, const std::string& value) {
    if (!m_chatOther)
        m_chatOther = std::make_shared<ChatViewOjb>();
    if (name == "nickName")
        m_chatOther->setNickName(value);
    else if (name == "header")
        m_chatOther->setHeader(value);
    else if (name == "otherId")
        m_chatOther->setOtherId(value);
    else if (name == "revType")
        m_chatOther->setRevType(value);
}

void WCSendMessageController::viewDidLoad() {
    QZBaseViewController::viewDidLoad();
    setTitle(m_chatOther->nickName());
    markRead();
    const auto bounds = view()->bounds();

    m_tableView =
        TableFactory::make({.frame = Rect{0, 0, bounds.width, bounds.height - kInputBarHeight},
                            .dataSource = this,
                            .delegate = this,
                            .name = "chatTable",
                            .flexible = true,
                            .backgroundColor = platform::Color::clearColor(),
                            .parent = view().get()});
    m_tableView->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    m_tableView->setAlwaysBounceVertical(true);

    // The header is as tall as the table and starts at minus that height, so it lies just above
    // the first row and comes into sight on a pull.
    const double height = m_tableView->bounds().height;
    // The pull brings older messages: what is shown stays as it was
    m_refreshHeader = std::make_shared<RefreshTableHeaderView>(
        Rect{0, -height, bounds.width, height}, PullLoads::More);
    m_refreshHeader->setDelegate(this);
    m_refreshHeader->setBackgroundColor(platform::Color::clearColor());
    m_refreshHeader->restyle(platform::Color::blackColor(), platform::Image::named("blackArrow"),
                             platform::ActivityIndicatorViewStyle::Gray);
    m_tableView->addSubview(m_refreshHeader);

    const auto& revType = m_chatOther->revType();
    // These two kinds get a button for their member list; showMembers tells them apart again by
    // revType.
    if (revType == "2" || revType == "3") {
        auto members = std::make_shared<platform::Button>(Rect{0, 0, 30, 30});
        members->setName("membersButton");
        members->setImage(platform::Image::named("groupIcon.png"));
        members->addAction(platform::ControlEvent::TouchUpInside, [this] { showMembers(); });
        navigationItem().setRightBarButtonItem(platform::BarButtonItem::withCustomView(members));
    }

    m_recordAudio.setDelegate(this);
    buildInputBar();
    // Comes last because it moves both the table and the input bar, which have to exist by then.
    placeInput();
}

void WCSendMessageController::showMembers() {
    // A class group's or an association's id: its kind, "#" and its own id
    const auto& otherId = m_chatOther->otherId();
    if (otherId.empty())
        return;
    // The part after the first # goes to the member screen: an id of "a#12" gives the aid "12".
    // Without a # there is no such part and nothing opens.
    const auto hash = otherId.find('#');
    if (hash == std::string::npos) {
        platform::Log::debug("no");
        return;
    }
    auto members = platform::ScreenFactory::make("numberViewController");
    auto* nav = navigationController();
    if (!members || !nav)
        return;
    ScreenSettings::Values settings = {{"aid", otherId.substr(hash + 1)}};
    if (m_chatOther->revType() == "2")
        settings.emplace_back("typeFlag", "Group");
    // Applied before the push, so the screen has its values by the time it is shown.
    ScreenSettings::apply(*members, settings);
    nav->pushViewController(members, true);
}

void WCSendMessageController::buildInputBar() {
    const auto bounds = view()->bounds();
    // The bar starts at 0 for now; placeInput moves it to the bottom edge or above an open panel.
    m_inputBar = std::make_shared<platform::View>(Rect{0, 0, bounds.width, kInputBarHeight});
    m_inputBar->setName("inputBar");
    m_inputBar->setAutoresizingMask(platform::FlexibleWidth | platform::FlexibleTopMargin);
    m_inputBar->setBackgroundColor(platform::Color::fromRGB(244, 244, 246));
    view()->addSubview(m_inputBar);

    auto button = [this](const Rect& frame, const char* name, const char* image) {
        auto b = std::make_shared<platform::Button>(frame);
        b->setName(name);
        b->setImage(platform::Image::named(image));
        m_inputBar->addSubview(b);
        return b;
    };
    // The bar fills from left to right: voice from 5 to 35, the field from 40 to 220, faces from
    // 225 to 255 and more from 260 to 290. The talk button later takes the field's frame.
    m_voiceButton = button({5, 7, 30, 30}, "voiceButton", "voice.png");
    m_voiceButton->setImage(platform::Image::named("voiceHL.png"), platform::StateHighlighted);
    m_voiceButton->addAction(platform::ControlEvent::TouchUpInside, [this] { toggleVoice(); });

    m_textField = std::make_shared<platform::TextField>(kFieldFrame);
    m_textField->setName("messageTextField");
    m_textField->setBorderStyle(platform::TextBorderStyle::RoundedRect);
    m_textField->setFont(platform::Font::systemFont(15));
    m_textField->setReturnKeyType(platform::ReturnKeyType::Send);
    // The return key is the way to send text: it arrives in textFieldShouldReturn through this
    // delegate.
    m_textField->setDelegate(this);
    m_inputBar->addSubview(m_textField);

    m_faceButton = button({225, 7, 30, 30}, "faceButton", "biaoqing");
    m_faceButton->addAction(platform::ControlEvent::TouchUpInside, [this] { toggleFaces(); });
    m_addButton = button({260, 7, 30, 30}, "addButton", "add");
    m_addButton->addAction(platform::ControlEvent::TouchUpInside, [this] { toggleMore(); });

    m_sendButton = std::make_shared<platform::Button>(Rect{292, 7, 26, 30});
    m_sendButton->setName("sendButton");
    m_sendButton->setTitle("发送");
    m_sendButton->setBackgroundColor(platform::Color::fromRGB(40, 120, 220));
    m_sendButton->setBorder(1, platform::Color::fromRGB(40, 120, 220));
    m_sendButton->setCornerRadius(5);
    m_sendButton->setHidden(true);
    m_inputBar->addSubview(m_sendButton);
}

void WCSendMessageController::buildTalkButton() {
    m_talkButton = std::make_shared<platform::Button>(kFieldFrame);
    m_talkButton->setName("talkButton");
    m_talkButton->setBackgroundImage(
        platform::Image::named("input_kk.png").stretchableImage(15, 7));
    m_talkButton->setTitle("按住 说话");
    m_talkButton->setTitleColor(platform::Color::darkGrayColor());
    // Starts hidden, so the toggleVoice call that made it sees text mode and goes on to show it.
    m_talkButton->setHidden(true);
    // Recording lasts as long as the finger stays down.
    m_talkButton->addAction(platform::ControlEvent::TouchDown, [this] { recordClicked(); });
    // Lifted anywhere, the recording ends
    for (auto event : {platform::ControlEvent::TouchUpInside,
                       platform::ControlEvent::TouchUpOutside, platform::ControlEvent::TouchCancel})
        m_talkButton->addAction(event, [this] { finishRecord(); });
    m_inputBar->addSubview(m_talkButton);
}

void WCSendMessageController::buildMorePanel() {
    m_morePanel = std::make_shared<WCChatSelectionView>();
    m_morePanel->setName("morePanel");
    m_morePanel->setAutoresizingMask(platform::FlexibleTopMargin);
    m_morePanel->setDelegate(this);
    // Stays hidden until the showPanel call that follows in toggleMore; placeInput then gives it
    // its frame and shows it.
    m_morePanel->setHidden(true);
    view()->addSubview(m_morePanel);
}

void WCSendMessageController::buildFaceBoard() {
    // Each face picked is added by name to the end of the field's text, so faces and typed words
    // are sent as one message.
    m_faceBoard = std::make_shared<EmojiBoard>(
        view()->bounds().width, EmojiBoard::Setup{}, [this](const std::string& faceName) {
            m_textField->setText(m_textField->text() + faceName);
        });
    view()->addSubview(m_faceBoard);
}

void WCSendMessageController::viewWillAppear(bool animated) {
    QZBaseViewController::viewWillAppear(animated);
    if (auto* nav = navigationController())
        nav->setNavigationBarHidden(false, false);
    // The view may have another size than when it was loaded, so the table and bar are placed
    // again before the table scrolls to its end.
    placeInput();
    // Drops the rows shown before and reads them again from the database; the table then opens at
    // the last one.
    loadNewest();
    m_tableView->reloadDataShowingRow({0, static_cast<int>(m_msgRecords.size()) - 1},
                                      platform::TableViewScrollPosition::Bottom);
}

// Fills in what text, picture and voice messages have in common: the user as sender, the
// conversation as receiver and the present time. Content and msgStyle are left to the caller. Null
// means nobody is signed in and the prompt has been shown, so callers stop there.
std::shared_ptr<IMMessageObj> WCSendMessageController::outgoing(const std::string& msgType) const {
    // Signed out elsewhere while the chat showed: nothing goes out, the user is asked to sign in
    auto user = SignInPrompt::signedInUser();
    if (!user) {
        SignInPrompt::show();
        return nullptr;
    }
    auto message = std::make_shared<IMMessageObj>();
    message->setLonginUserId(user->userId());
    message->setMsgType(msgType);
    message->setRevType(m_chatOther->revType());
    message->setOtherId(m_chatOther->otherId());
    message->setFromId(user->userId());
    message->setFromName(user->name());
    message->setToId(m_chatOther->otherId());
    message->setToName(m_chatOther->nickName());
    message->setContentTime(platform::DateFormatter::now());
    message->setOtherHeader(m_chatOther->header());
    return message;
}

void WCSendMessageController::loadNewest() {
    // Cleared before the user is checked, so a signed-out user gets an empty chat.
    m_msgRecords.clear();
    auto user = gSetting().loginUser();
    if (!user)
        return;
    auto messages = IMDBManager::shareDBManager().getMsgHistory(
        user->userId(), m_chatOther->otherId(), m_chatOther->revType());
    prepareForShow(messages);
    for (auto& m : messages)
        m_msgRecords.push_back(Row::of(std::move(m)));
    insertTimeRows();
}

// Rebuilds the time rows from the messages. A label is added where imMessageTimeHandle gives one
// for the gap since the last labelled time, and messages without a label do not move that mark. If
// A at 10:00 is labelled and B at 10:01 gets no label, C is still compared with 10:00, not with
// 10:01.
void WCSendMessageController::insertTimeRows() {
    // The old time rows go first, so a second run after older messages were put in front does not
    // double them.
    std::erase_if(m_msgRecords, [](const Row& row) { return !row.message; });
    if (m_msgRecords.empty())
        return;
    std::vector<Row> rows;
    // At most one time row goes before each message, so twice the count is enough.
    rows.reserve(m_msgRecords.size() * 2);
    // If the first message has no time there is no opening label; the first time found further on
    // becomes the mark to compare with and gets no label itself.
    std::optional<double> shown = timeOf(m_msgRecords.front());
    if (shown)
        rows.push_back(Row::timeRow(QZUtils::stringFromDateWithFormater(*shown, "MM月dd日 HH:mm")));
    for (std::size_t i = 0; i < m_msgRecords.size(); ++i) {
        const auto time = timeOf(m_msgRecords[i]);
        if (i > 0 && shown && time) {
            if (auto label = QZUtils::imMessageTimeHandle(*shown, *time)) {
                rows.push_back(Row::timeRow(*label));
                shown = time;
            }
        } else if (!shown) {
            shown = time;
        }
        rows.push_back(std::move(m_msgRecords[i]));
    }
    m_msgRecords = std::move(rows);
}

// Adds the label for a single new message without rebuilding the list. The search runs from the
// end and passes over time rows and messages without a time; if no row has a time, no label is
// added.
void WCSendMessageController::appendTimeRowBefore(double time) {
    const auto last = std::find_if(m_msgRecords.rbegin(), m_msgRecords.rend(),
                                   [](const Row& row) { return timeOf(row).has_value(); });
    if (last == m_msgRecords.rend())
        return;
    if (auto label = QZUtils::imMessageTimeHandle(*timeOf(*last), time))
        m_msgRecords.push_back(Row::timeRow(*label));
}

// Equals the size of the list when it holds no message, which headerRereshing tests for.
std::size_t WCSendMessageController::firstMessageRow() const {
    const auto first = std::find_if(m_msgRecords.begin(), m_msgRecords.end(),
                                    [](const Row& row) { return row.message != nullptr; });
    return static_cast<std::size_t>(first - m_msgRecords.begin());
}

// Answers a pull by putting a page of older messages in front of the list. Signed out, the list is
// emptied; with no message shown yet there is no id to go back from, so the newest are loaded
// instead.
void WCSendMessageController::headerRereshing() {
    auto user = gSetting().loginUser();
    const std::size_t first = firstMessageRow();
    if (!user) {
        m_msgRecords.clear();
    } else if (first == m_msgRecords.size()) {
        loadNewest();
    } else {
        // Row 0 may be a time row without a message, so the id comes from the first message row
        // found above.
        auto older = IMDBManager::shareDBManager().getMsgHistory(
            user->userId(), m_chatOther->otherId(), m_chatOther->revType(),
            std::to_string(m_msgRecords[first].message->messageId()), std::to_string(kOlderPage));
        prepareForShow(older);
        std::vector<Row> rows;
        rows.reserve(older.size() + m_msgRecords.size());
        for (auto& m : older)
            rows.push_back(Row::of(std::move(m)));
        // The present rows move in behind the older ones, which keeps the order from old to new;
        // insertTimeRows then works out the labels across the join.
        std::move(m_msgRecords.begin(), m_msgRecords.end(), std::back_inserter(rows));
        m_msgRecords = std::move(rows);
        insertTimeRows();
    }
    // pullRefreshViewIsLoading reports this flag, so the header shows as loading for half a
    // second. The timer then clears the flag, redraws the table and closes the header.
    m_refreshing = true;
    m_refreshTimer = platform::Timer::scheduled(0.5, false, [this] {
        m_refreshing = false;
        m_tableView->reloadData();
        m_refreshHeader->finishLoading(*m_tableView);
    });
}

// Draws the list again and moves to its last row; before viewDidLoad there is no table and nothing
// to do.
void WCSendMessageController::refresh() {
    if (!m_tableView)
        return;
    m_tableView->reloadData();
    scrollToLastRow(true);
}

void WCSendMessageController::scrollToLastRow(bool animated) {
    // An empty list would ask for row -1 (0 - 1).
    if (m_msgRecords.empty())
        return;
    m_tableView->scrollToRowAtIndexPath({0, static_cast<int>(m_msgRecords.size()) - 1},
                                        platform::TableViewScrollPosition::Bottom, animated);
}

void WCSendMessageController::markRead() {
    // After the screen's current work, as the store's other callers expect
    platform::RunLoop::post([otherId = m_chatOther->otherId(), revType = m_chatOther->revType()] {
        // The id and revType were copied into the lambda, so this does not depend on the screen
        // still being there.
        IMDBManager::shareDBManager().updateRecentReadWithotherId(otherId, revType, 0);
    });
}

// Picks this conversation's messages out of the batch, which may hold those of others, and adds
// them at the end. A payload of another type adds nothing, but the table is still redrawn and this
// conversation marked read, because it is the one on screen.
void WCSendMessageController::reciveMsg(const platform::Notification& notification) {
    if (const auto* messages = std::any_cast<IMDBManager::Messages>(&notification.object)) {
        for (const auto& m : *messages)
            if (m && ofConversation(*m, *m_chatOther))
                m_msgRecords.push_back(Row::of(m));
    }
    refresh();
    markRead();
}

void WCSendMessageController::delivered(const platform::Notification& notification) {
    const auto* message = std::any_cast<std::shared_ptr<IMMessageObj>>(&notification.object);
    if (!message || !*message || !m_tableView)
        return;
    // The history read again holds its own copy of the message
    for (const auto& row : m_msgRecords)
        if (row.message && row.message->messageId() == (*message)->messageId()) {
            // The cells take the failure mark from unsent and the grey mark from awaitingAck, so
            // both have to reach the copy held in the row before the reload below.
            row.message->setUnsent((*message)->unsent());
            row.message->setAwaitingAck((*message)->awaitingAck());
            // A picture or voice read while it uploaded learns its path
            row.message->setContent((*message)->content());
            row.message->setPickedFile((*message)->pickedFile());
        }
    m_tableView->reloadData();
}

// An upload goes on after its chat is closed, so the failure may belong to another conversation;
// that one is not announced here.
void WCSendMessageController::uploadFailed(const platform::Notification& notification) {
    const auto* message = std::any_cast<std::shared_ptr<IMMessageObj>>(&notification.object);
    if (message && *message && ofConversation(**message, *m_chatOther))
        Dialog::simpleToast("上传失败");
}

// The path for text, which needs no upload. A null message sends and shows nothing.
void WCSendMessageController::sendMsg(const std::shared_ptr<IMMessageObj>& message) {
    if (!message)
        return;
    IMMessageManager::shareMessageInstance().sendMessage(message);
    show(message);
}

// The time row has to be added before the message: after the push, the search for the last time
// would find the new message and compare it with itself. The first message of an empty list gets
// no time row here.
void WCSendMessageController::show(const std::shared_ptr<IMMessageObj>& message) {
    if (!m_msgRecords.empty() && message->contentTime())
        appendTimeRowBefore(*message->contentTime());
    m_msgRecords.push_back(Row::of(message));
    refresh();
}

bool WCSendMessageController::textFieldShouldReturn(platform::TextField& textField) {
    const std::string text = textField.text();
    if (PXUtil::isEmptyString(text)) {
        Dialog::simpleToast("请输入相应内容");
        return false;
    }
    auto message = outgoing("1");
    if (!message)
        return false;
    // The same text is kept in two forms: passed through stringToFaceGif as the content the cell
    // shows, and as typed for the database.
    message->setContent(CreateChatMsgView::stringToFaceGif(text));
    message->setContentToDB(text);
    message->setMsgStyle(0);
    // Cleared only now that there is a message to send, so a user who has to sign in first keeps
    // what was typed.
    textField.setText("");
    sendMsg(message);
    // False on each path, so the return key does no more than what is done here.
    return false;
}

// The button of the open panel shows the keyboard picture, and the others return to their own. The
// table's height may have changed, so the refresh at the end brings the last row back into view.
void WCSendMessageController::showPanel(Panel panel) {
    m_panel = panel;
    m_faceButton->setImage(platform::Image::named(panel == Panel::Faces ? "kb.png" : "biaoqing"));
    m_addButton->setImage(platform::Image::named(panel == Panel::More ? "kb.png" : "add"));
    placeInput();
    refresh();
}

// Stacks the table, the bar and the open panel from top to bottom without a gap. Taking a view 500
// high, a bar of 50 and a panel of 200, barY is 250: the table ends at 250, the bar at 300 and the
// panel at 500. With no panel the bar ends at 500.
void WCSendMessageController::placeInput() {
    const auto bounds = view()->bounds();
    const double panelHeight = m_panel == Panel::Faces  ? EmojiBoard::kHeight
                               : m_panel == Panel::More ? WCChatSelectionView::kHeight
                                                        : 0;
    const double barY = bounds.height - kInputBarHeight - panelHeight;
    m_tableView->setFrame({0, 0, bounds.width, barY});
    m_inputBar->setFrame({0, barY, bounds.width, kInputBarHeight});
    // A panel not made yet is skipped; the showPanel call after its making comes through here
    // again.
    if (m_faceBoard) {
        m_faceBoard->setHidden(m_panel != Panel::Faces);
        m_faceBoard->setFrame({0, barY + kInputBarHeight, bounds.width, EmojiBoard::kHeight});
    }
    if (m_morePanel) {
        m_morePanel->setHidden(m_panel != Panel::More);
        m_morePanel->setFrame(
            {0, barY + kInputBarHeight, bounds.width, WCChatSelectionView::kHeight});
    }
}

void WCSendMessageController::toggleFaces() {
    // The panels and the talk button are made when first asked for: opening a conversation
    // stays quick
    if (!m_faceBoard)
        buildFaceBoard();
    // Faces go into the text field, so it has to take its place back from the talk button first.
    showTextField();
    showPanel(m_panel == Panel::Faces ? Panel::None : Panel::Faces);
    m_textField->becomeFirstResponder();
}

void WCSendMessageController::toggleMore() {
    if (!m_morePanel)
        buildMorePanel();
    showPanel(m_panel == Panel::More ? Panel::None : Panel::More);
    m_textField->becomeFirstResponder();
}

void WCSendMessageController::toggleVoice() {
    if (!m_talkButton)
        buildTalkButton();
    // A hidden talk button means text mode, so the tap changes to voice and puts the keyboard and
    // panels away. Otherwise it changes back to text and gives the field the focus.
    if (m_talkButton->isHidden()) {
        m_talkButton->setHidden(false);
        m_textField->setHidden(true);
        m_voiceButton->setImage(platform::Image::named("kb.png"));
        m_voiceButton->setImage(platform::Image::named("kbHL.png"), platform::StateHighlighted);
        platform::TextInput::endEditing(*view(), true);
        showPanel(Panel::None);
        return;
    }
    showPanel(Panel::None);
    showTextField();
    m_textField->becomeFirstResponder();
}

// Undoes what the first branch of toggleVoice did to the bar; in text mode it changes nothing
// visible. The talk button may not have been made yet.
void WCSendMessageController::showTextField() {
    if (m_talkButton)
        m_talkButton->setHidden(true);
    m_textField->setHidden(false);
    m_voiceButton->setImage(platform::Image::named("voice.png"));
    m_voiceButton->setImage(platform::Image::named("voiceHL.png"), platform::StateHighlighted);
}

// Photo library and camera both report to didFinishPickingImage through this delegate.
void WCSendMessageController::presentPicker(platform::ImagePickerSourceType source) {
    auto picker = std::make_shared<platform::ImagePickerController>();
    picker->setSourceType(source);
    picker->setAllowsEditing(true);
    picker->setDelegate(this);
    presentViewController(picker, true);
}

void WCSendMessageController::pickPhoto() {
    presentPicker(platform::ImagePickerSourceType::PhotoLibrary);
}

// A device may have no camera, so availability is asked before a picker is made.
void WCSendMessageController::openCamera() {
    if (!platform::ImagePickerController::isSourceTypeAvailable(
            platform::ImagePickerSourceType::Camera)) {
        platform::Log::debug("该设备无摄像头");
        return;
    }
    presentPicker(platform::ImagePickerSourceType::Camera);
}

void WCSendMessageController::didFinishPickingImage(platform::ImagePickerController& picker,
                                                    const platform::Image& image,
                                                    const nlohmann::json&) {
    // The upload waits until the picker has closed, and whileAlive drops it if the screen has gone
    // by then. The handler takes its own copy of the image because it runs after this call has
    // returned.
    picker.dismissViewController(
        true, platform::whileAlive(
                  this, [image](WCSendMessageController& screen) { screen.uploadPicture(image); }));
}

void WCSendMessageController::uploadPicture(const platform::Image& image) {
    // PNG is tried first; if it gives no bytes, JPEG at quality 0.1 follows, and the extension
    // changes with it. If both are empty there is nothing to upload.
    std::string bytes = image.pngData();
    std::string extension = "png";
    if (bytes.empty()) {
        bytes = image.jpegData(0.1);
        extension = "jpeg";
    }
    if (bytes.empty()) {
        Dialog::simpleToast("上传失败");
        return;
    }
    upload({.partName = "im_up_file",
            .bytes = std::move(bytes),
            .fileName = ChatMediaUpload::fileName(extension),
            .fields = {platform::FormField::text("msgType", "2")}},
           {.msgType = "2", .duration = {}});
}

// The common end for pictures and voice. The message has no content yet when it is shown: a
// picture's cell draws the picked file and a voice row does not play until delivered() brings the
// path.
void WCSendMessageController::upload(ChatMediaUpload::File file, const UploadKind& kind) {
    auto message = outgoing(kind.msgType);
    if (!message)
        return;
    if (kind.msgType == "3") {
        message->setDuration(kind.duration);
        message->setMsgStyle(IMMessageObj::kVoice);
    } else {
        message->setMsgStyle(IMMessageObj::kPicture);
    }
    // The chat service sends it once the file is up, whether this screen is still there or not
    ChatMediaSender::shared().send(message, std::move(file));
    show(message);
}

void WCSendMessageController::recordClicked() {
    platform::Log::debug("start");
    // Starts before there is a recorder; updateMeters returns early until one is recording.
    m_meterTimer = platform::Timer::scheduled(0.1, true, [this] { updateMeters(); });
    if (!m_recorderView)
        m_recorderView = std::make_shared<ChatRecorderView>();
    m_recorderView->restoreDisplay();
    ViewAnimation::showView(m_recorderView, ViewAnimation::Popping,
                            {100, 120, ChatRecorderView::kSide, ChatRecorderView::kSide}, *this);
    // Concerns the topmost mask, so it has to follow showView, which puts the recorder view up.
    ViewAnimation::setTopMaskViewCanTouch(false);
    // A voice being played is stopped before recording begins.
    m_recordAudio.stopPlay();
    // Asked before recording, since finishRecord could not encode the voice for sending. This exit
    // and the failed start below both take the display and the meter timer down again.
    if (!AmrCodec::isAvailable()) {
        endRecordingDisplay();
        Dialog::simpleToast(kVoiceUnavailable);
        return;
    }
    if (!m_recordAudio.startRecord()) {
        endRecordingDisplay();
        Dialog::simpleToast("无法录音，请检查麦克风");
    }
}

// Hides the top view only if it is the recorder view, so something else shown above it is not
// closed in its place.
void WCSendMessageController::endRecordingDisplay() {
    m_meterTimer.reset();
    const auto& shown = ViewAnimation::stack();
    if (!shown.empty() && m_recorderView && shown.back()->displayView() == m_recorderView)
        ViewAnimation::hideViewByCompletion(nullptr);
}

void WCSendMessageController::updateMeters() {
    auto* recorder = m_recordAudio.recorder();
    if (!recorder || !recorder->isRecording() || !m_recorderView)
        return;
    recorder->updateMeters();
    // Turns decibels into a ratio: a peak of 0 gives 1, and -20 gives 0.1 (10 to the power of -1).
    const double level = std::pow(10.0, 0.05 * recorder->peakPowerForChannel(0));
    m_recorderView->updateMetersByAvgPower(level);
}

void WCSendMessageController::finishRecord() {
    // The finger also lifts after a start that failed; without a recorder there is nothing to
    // finish.
    if (!m_recordAudio.recorder())
        return;
    endRecordingDisplay();
    const auto file = m_recordAudio.stopRecord();
    if (!file)
        return;
    // Exactly 1 and exactly 60 seconds are accepted, while 0.9 and 60.5 get a toast. A rejected
    // recording leaves bytes empty, which ends the method once the file is removed.
    const double seconds = m_recordAudio.recordedTime();
    std::string bytes;
    if (seconds < 1) {
        platform::Log::debug("录音时间过短");
        Dialog::simpleToast("录音时间过短,应大于1秒");
    } else if (seconds > 60) {
        Dialog::simpleToast("录音时间过长,应小于60秒");
    } else {
        std::stringstream read;
        read << std::ifstream(*file, std::ios::binary).rdbuf();
        bytes = read.str();
    }
    // Rejected or converted, the recording is not kept
    std::error_code error;
    // The sound is in memory by now, so the file can go before the encoding starts.
    std::filesystem::remove(*file, error);
    if (bytes.empty())
        return;
    // The encoder is handed bare samples with nothing about their format, so two channels or
    // another sample rate would come out as distorted sound; such a recording is dropped.
    const auto pcm = platform::CafFile::read(bytes);
    if (!pcm || pcm->format.channels != 1 || pcm->format.sampleRate != AmrCodec::kSampleRate)
        return;
    uploadVoice(AmrCodec::encode(pcm->samples));
}

void WCSendMessageController::uploadVoice(std::string amr) {
    if (amr.empty())
        return;
    // Worked out before amr is moved into the upload below, after which its contents can no longer
    // be relied on.
    const auto seconds = AmrCodec::secondsText(RecordAudio::getAudioTime(amr));
    // The duration goes along twice: as a form field of the upload and in UploadKind for the
    // message that the chat shows.
    upload({.partName = "im_up_voice",
            .bytes = std::move(amr),
            .fileName = ChatMediaUpload::fileName("amr"),
            .fields = {platform::FormField::text("duration", seconds),
                       platform::FormField::text("msgType", "3")}},
           {.msgType = "3", .duration = seconds});
}

void WCSendMessageController::playVoice(const IMMessageObj& message) {
    platform::Log::debug(message.content());
    if (message.content().empty())
        return; // still uploading
    if (!AmrCodec::isAvailable()) {
        Dialog::simpleToast(kVoiceUnavailable);
        return;
    }
    // A Ready outcome is played and an Empty one gives a toast; other outcomes change nothing
    // here.
    m_voiceDownload.fetch(message.content(),
                          [this](VoiceDownload::Outcome outcome, const std::string& amr) {
                              if (outcome == VoiceDownload::Outcome::Empty)
                                  Dialog::simpleToast("...");
                              else if (outcome == VoiceDownload::Outcome::Ready)
                                  m_recordAudio.play(amr);
                          });
}

int WCSendMessageController::numberOfRowsInSection(platform::TableView&, int) {
    return static_cast<int>(m_msgRecords.size());
}

std::shared_ptr<platform::TableViewCell>
WCSendMessageController::cellForRowAtIndexPath(platform::TableView& tableView,
                                               platform::IndexPath indexPath) {
    auto cell = reusableCell<WCMessageCell>(tableView);
    const auto row = rowIndex(indexPath);
    if (row >= m_msgRecords.size())
        return cell;
    const auto& record = m_msgRecords[row];
    cell->setMsg(record.message);
    if (!record.message) {
        // The cell may have shown a message before, so its marks and its tap are cleared for the
        // time row.
        cell->setUnsent(false);
        cell->setSending(false);
        cell->setTextTap(nullptr);
        cell->setTime(record.time);
        cell->setMsgStyle(WCMessageCell::kTimeStyle);
        return cell;
    }
    const auto& message = *record.message;
    int style = message.msgStyle();
    // The received bit decides whose head is shown: the signed-in user's own, or that of the
    // sender looked up by fromId. If neither is found the path is empty and the default picture is
    // used.
    if ((style & IMMessageObj::kReceived) == 0) {
        auto user = gSetting().loginUser();
        cell->setHeadImage(user ? user->head() : "", indexPath.row, "person.png");
    } else {
        auto sender = ChatContact::find(message.fromId());
        cell->setHeadImage(sender ? sender->head : "", indexPath.row, "person.png");
    }
    // A reused cell keeps no text of another row: a message of no known type shows none.
    cell->setMessageContent(message.msgType() == "1" ? message.content() : std::string());
    if (message.msgType() == "2") {
        // Not on the media server (uploading, or its upload failed): no address, the picture
        // picked
        if (message.content().empty())
            cell->setPickedImage(message.pickedFile(), indexPath.row * 2, "defaultHeader");
        else
            cell->setChatImage(ChatMediaUpload::addressOf(message.content()), indexPath.row * 2,
                               "defaultHeader");
        // A picture message with a style other than the own picture's is laid out as received:
        // style 1 becomes 3, the picture and received bits together.
        if (style != IMMessageObj::kPicture)
            style = IMMessageObj::kPicture | IMMessageObj::kReceived;
    }
    if (message.msgType() == "3") {
        // A duration of "5" reads 5''.
        cell->setMessageContent(message.duration() + "''");
        // The handler holds the message itself rather than the row number, which shifts when older
        // messages are put in front. Through whileAlive it does nothing once the screen is gone.
        cell->setTextTap(
            platform::whileAlive(this, [voice = record.message](WCSendMessageController& screen) {
                screen.playVoice(*voice);
            }));
    } else {
        cell->setTextTap(nullptr);
    }
    cell->setUnsent(message.unsent());
    cell->setSending(message.awaitingAck());
    cell->setMsgStyle(style);
    return cell;
}

double WCSendMessageController::heightForRowAtIndexPath(platform::TableView&,
                                                        platform::IndexPath indexPath) {
    // Tells time rows from messages by the same test as cellForRowAtIndexPath, so the height fits
    // the layout chosen there.
    const auto row = rowIndex(indexPath);
    if (row >= m_msgRecords.size())
        return 0;
    const auto& record = m_msgRecords[row];
    return record.message ? WCMessageCell::heightForMessage(*record.message)
                          : WCMessageCell::timeRowHeight();
}

void WCSendMessageController::didSelectRowAtIndexPath(platform::TableView& tableView,
                                                      platform::IndexPath indexPath) {
    // A tap on the conversation puts the keyboard and the input panels away
    tableView.deselectRowAtIndexPath(indexPath, false);
    platform::TextInput::endEditing(*view(), true);
    // Besides closing the panel, this redraws the table and scrolls to its last row through
    // refresh.
    showPanel(Panel::None);
}

void WCSendMessageController::scrollViewDidScroll(platform::ScrollView& scrollView) {
    // The pull header belongs to the chat table, so reports from another scroll view are ignored.
    if (&scrollView == m_tableView.get())
        m_refreshHeader->scrollViewDidScroll(scrollView);
}

void WCSendMessageController::scrollViewDidEndDragging(platform::ScrollView& scrollView, bool) {
    if (&scrollView == m_tableView.get())
        m_refreshHeader->scrollViewDidEndDragging(scrollView);
}

void WCSendMessageController::pullRefreshViewDidTrigger(PullRefreshView&) {
    headerRereshing();
}

// True from a pull until the half-second timer in headerRereshing has run.
bool WCSendMessageController::pullRefreshViewIsLoading(PullRefreshView&) {
    return m_refreshing;
}

// No time of the last load is kept, so there is none to give the header.
std::optional<double> WCSendMessageController::pullRefreshViewLastUpdated(PullRefreshView&) {
    return std::nullopt;
}
