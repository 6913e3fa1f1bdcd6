/*
 * Shows one club and lets the user ask to join it. viewDidLoad builds the views and fills them
 * from m_club once, so setClub has to be called before the view loads. joinClick asks for
 * confirmation and then sends the request with this screen as its receiver. networkFinished picks
 * out the reply to that request, reports success and leaves the screen.
 */
#include "app/forum/DetialsViewController.h"

#include "PXLibrary/NetworkHeader.h"
#include "app/api/CVNetworkManager.h"
#include "app/ui/Dialog.h"
#include "app/api/ReqType.h"
#include "app/state/User.h"
#include "app/forum/ClubJoin.h"
#include "app/forum/ForumFormat.h"
#include "app/forum/ForumUser.h"
#include "app/model/Club.h"
#include "platform/WhileAlive.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"

using platform::Rect;

void DetialsViewController::viewDidLoad() {
    QZBaseViewController::viewDidLoad();
    // The widths follow the view: at 320 the labels beside the picture get 240, the introduction
    // 300 and the button 280, each ending 10 or 20 points before the right edge.
    const double width = view()->bounds().width;
    m_headerImg = std::make_shared<platform::ImageView>(Rect{10, 10, 50, 50});
    m_headerImg->setName("headerImg");
    ForumFormat::roundPicture(*m_headerImg);
    view()->addSubview(m_headerImg);
    m_titleLabel = std::make_shared<platform::Label>(Rect{70, 12, width - 80, 21});
    m_titleLabel->setName("titleLabel");
    view()->addSubview(m_titleLabel);
    m_numLabel = std::make_shared<platform::Label>(Rect{70, 36, width - 80, 18});
    m_numLabel->setName("numLabel");
    m_numLabel->setFont(platform::Font::systemFont(12));
    m_numLabel->setTextColor(platform::Color::grayColor());
    view()->addSubview(m_numLabel);
    m_nameLabel = std::make_shared<platform::Label>(Rect{10, 72, width - 20, 21});
    m_nameLabel->setName("nameLabel");
    view()->addSubview(m_nameLabel);
    m_textView = std::make_shared<platform::TextView>(Rect{10, 96, width - 20, 200});
    m_textView->setName("textView");
    m_textView->setEditable(false);
    view()->addSubview(m_textView);
    m_redJoinBtn = std::make_shared<platform::Button>(Rect{20, 310, width - 40, 40});
    m_redJoinBtn->setName("redJoinBtn");
    m_redJoinBtn->setTitle("申请加入");
    m_redJoinBtn->setBackgroundColor(platform::Color::fromRGB(220, 60, 60));
    m_redJoinBtn->setCornerRadius(6);
    m_redJoinBtn->addAction(platform::ControlEvent::TouchUpInside, [this] { joinClick(); });
    view()->addSubview(m_redJoinBtn);
    // Without a club the empty layout stays on screen, and the button does nothing because
    // joinClick makes the same check.
    if (!m_club)
        return;
    setTitle(m_club->name());
    m_titleLabel->setText(m_club->name());
    m_numLabel->setText("加入 " + m_club->attentions() + "  帖子 " + m_club->threads());
    // A club named "摄影" gets the heading "摄影简介".
    m_nameLabel->setText(m_club->name() + "简介");
    m_textView->setText(m_club->ddescription());
    ForumFormat::fetchPicture(m_headerImg, m_club->icon(), {50, 50}, std::nullopt);
}

void DetialsViewController::joinClick() {
    if (!m_club)
        return;
    // The answer can come later, so the callback receives the screen from whileAlive instead of
    // capturing this. The club's id is copied now and does not depend on m_club at that time.
    ClubJoin::confirm(
        platform::whileAlive(this, [fid = m_club->fid()](DetialsViewController& screen) {
            // The user is looked up after the confirmation, not at the tap. Without one, nothing
            // is sent.
            if (const auto user = ForumUser::signedIn(screen))
                gNetworkManager().attentionClub(user->userId(), fid, &screen);
        }));
}

void DetialsViewController::networkFinished(const std::shared_ptr<NetworkHeader>& header) {
    // Replies of another type, and a null header, must not show the success message or close the
    // screen.
    if (!header || reqTypeOf(*header) != ReqType::AttentionClub)
        return;
    Dialog::simpleToast("申请加入成功！");
    backAction();
}
