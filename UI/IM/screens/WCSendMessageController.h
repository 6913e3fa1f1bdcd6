#pragma once

#include "PXLibrary/PullRefreshView.h"
#include "PXLibrary/SignedInScreen.h"
#include "UI/IM/screens/RecordAudio.h"
#include "UI/IM/screens/RecordAudioDelegate.h"
#include "UI/IM/screens/VoiceDownload.h"
#include "UI/IM/screens/WCShareMoreDelegate.h"
#include "UI/IM/service/ChatMediaUpload.h"
#include "UI/IM/service/ChatViewOjb.h"
#include "app/base/QZBaseViewController.h"
#include "app/base/ScreenSettings.h"
#include "platform/NotificationCenter.h"
#include "platform/RunLoop.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"

#include <memory>
#include <string>
#include <vector>

class ChatRecorderView;
class EmojiBoard;
class IMMessageObj;
class RefreshTableHeaderView;
class WCChatSelectionView;

namespace platform {
class Button;
class ScrollView;
} // namespace platform

// One conversation with a person or a group: the history from the chat store with time rows,
// text with faces, pictures and voice messages sent through the chat client, messages arriving
// while it shows, voice messages played.
class WCSendMessageController final : public QZBaseViewController,
                                      public ScreenSettings,
                                      public platform::TableViewDataSource,
                                      public platform::TableViewDelegate,
                                      public platform::TextFieldDelegate,
                                      public platform::ImagePickerControllerDelegate,
                                      public PullRefreshViewDelegate,
                                      public WCShareMoreDelegate,
                                      public RecordAudioDelegate,
                                      public SignedInScreen {
public:
    static constexpr double kInputBarHeight = 44;
    // The toast when the voice codec's library cannot be loaded: no voice is recorded or played.
    static constexpr const char* kVoiceUnavailable = "语音组件无法加载，暂时不能收发语音";

    // A row: a message, or a time text between messages.
    struct Row {
        std::shared_ptr<IMMessageObj> message;
        std::string time;

        static Row of(std::shared_ptr<IMMessageObj> message) { return {std::move(message), {}}; }
        static Row timeRow(std::string time) { return {nullptr, std::move(time)}; }
    };

    WCSendMessageController();
    ~WCSendMessageController() override;

    const std::shared_ptr<ChatViewOjb>& chatOther() const { return m_chatOther; }
    void setChatOther(std::shared_ptr<ChatViewOjb> other) { m_chatOther = std::move(other); }
    // The other side by name, for openers that know the screen by class name: "nickName",
    // "header", "otherId", "revType".
    void setSetting(const std::string& name, const std::string& value) override;

    // Sends one message through the chat client and shows it.
    void sendMsg(const std::shared_ptr<IMMessageObj>& message);

    const std::vector<Row>& msgRecords() const { return m_msgRecords; }
    const std::shared_ptr<platform::TableView>& tableView() const { return m_tableView; }
    // Pull down: older messages.
    void headerRereshing();

    // Voice: pressing the hold-to-talk button records, releasing it sends.
    void recordClicked();
    void finishRecord();
    // A tap on a voice message: its file fetched once, then played (a tap while it plays stops).
    void playVoice(const IMMessageObj& message);
    const RecordAudio& recordAudio() const { return m_recordAudio; }
    const std::shared_ptr<ChatRecorderView>& recorderView() const { return m_recorderView; }
    bool isMetering() const { return m_meterTimer != nullptr; }
    int pendingVoiceDownloads() const { return m_voiceDownload.pending(); }
    void RecordStatus(int) override {}

    int numberOfRowsInSection(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell>
    cellForRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;
    double heightForRowAtIndexPath(platform::TableView& tableView,
                                   platform::IndexPath indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView,
                                 platform::IndexPath indexPath) override;
    void scrollViewDidScroll(platform::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(platform::ScrollView& scrollView, bool willDecelerate) override;

    void pullRefreshViewDidTrigger(PullRefreshView& view) override;
    bool pullRefreshViewIsLoading(PullRefreshView& view) override;
    std::optional<double> pullRefreshViewLastUpdated(PullRefreshView& view) override;

    bool textFieldShouldReturn(platform::TextField& textField) override;

    void didFinishPickingImage(platform::ImagePickerController& picker,
                               const platform::Image& image,
                               const nlohmann::json& editingInfo) override;

    void pickPhoto() override;
    void openCamera() override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    // What lies below the input bar.
    enum class Panel { None, Faces, More };

    // A class group's or an association's member list.
    void showMembers();
    void buildInputBar();
    void buildTalkButton();
    void buildMorePanel();
    void buildFaceBoard();
    void showPanel(Panel panel);
    void placeInput();
    void toggleFaces();
    void toggleMore();
    void toggleVoice();
    // The text field in place of the talk button.
    void showTextField();
    void presentPicker(platform::ImagePickerSourceType source);
    void loadNewest();
    void insertTimeRows();
    void appendTimeRowBefore(double time);
    void refresh();
    void scrollToLastRow(bool animated);
    void markRead();
    void reciveMsg(const platform::Notification& notification);
    // A message of the user's was taken by the service or counts as not sent.
    void delivered(const platform::Notification& notification);
    // A picture or voice message of the user's did not reach the media server.
    void uploadFailed(const platform::Notification& notification);
    // Appends one message of the user's, after a time row when one is due.
    void show(const std::shared_ptr<IMMessageObj>& message);
    void uploadPicture(const platform::Image& image);
    void uploadVoice(std::string amr);
    // What an upload becomes once the media server has it: a picture ("2"), or a voice ("3") of
    // its length in seconds. Each upload carries its own.
    struct UploadKind {
        std::string msgType;
        std::string duration;
    };
    // Stores and shows the message at once; the chat service sends it when its file is up.
    void upload(ChatMediaUpload::File file, const UploadKind& kind);
    void updateMeters();
    // Hides the recorder pop-up and stops its meter.
    void endRecordingDisplay();
    // A message of the user's to the target, filled but for its content and type; without a
    // signed-in user none, and the sign-in prompt shows.
    std::shared_ptr<IMMessageObj> outgoing(const std::string& msgType) const;
    std::size_t firstMessageRow() const;

    std::shared_ptr<ChatViewOjb> m_chatOther = std::make_shared<ChatViewOjb>();
    std::vector<Row> m_msgRecords;
    std::shared_ptr<platform::TableView> m_tableView;
    std::shared_ptr<RefreshTableHeaderView> m_refreshHeader;
    std::shared_ptr<platform::View> m_inputBar;
    std::shared_ptr<platform::TextField> m_textField;
    std::shared_ptr<platform::Button> m_talkButton;
    std::shared_ptr<platform::Button> m_voiceButton;
    std::shared_ptr<platform::Button> m_faceButton;
    std::shared_ptr<platform::Button> m_addButton;
    std::shared_ptr<platform::Button> m_sendButton;
    std::shared_ptr<EmojiBoard> m_faceBoard;
    std::shared_ptr<WCChatSelectionView> m_morePanel;
    Panel m_panel = Panel::None;
    bool m_refreshing = false;
    std::unique_ptr<platform::Timer> m_refreshTimer;
    RecordAudio m_recordAudio;
    std::shared_ptr<ChatRecorderView> m_recorderView;
    std::unique_ptr<platform::Timer> m_meterTimer;
    VoiceDownload m_voiceDownload;
    platform::Observation m_receiveObservation;
    platform::Observation m_reloadObservation;
    platform::Observation m_deliveryObservation;
    platform::Observation m_uploadFailedObservation;
};
