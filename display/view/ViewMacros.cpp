/*
 * Joins the macro recorder and player to the view by answering their questions about the session
 * and showing their dialogs. Menu commands and macro buttons start and stop them, while the view's
 * tick calls StepMacro to pace playback. The player sends its keys back through the host key path,
 * which in turn sees this object as its macro hook.
 */
#include "display/view/ViewMacros.h"

#include <cerrno>

#include "common/PathName.h"
#include "common/ResourceMessageBox.h"
#include "display/app/KolvarinApp.h"
#include "display/view/HostRefresh.h"
#include "display/view/VrxHook.h"
#include "platform/framework/CFileException.h"
#include "platform/framework/FrameworkIds.h"
#include "resources/kolvarin/KolvarinIds.h"

ViewMacros::ViewMacros(HostRefresh& refresh, SessionLink& link, VrxHook& vrx, HostKeyPath& keys)
    : m_refresh(refresh), m_link(link), m_vrx(vrx), m_keys(keys)
{
}

void ViewMacros::OnCommand(UINT id)
{
    switch (id) {
    case ID_MACRO_RECORD:
        m_recorder.Record();
        break;
    case ID_MACRO_PAUSE_RECORD:
        m_recorder.Pause();
        break;
    case ID_MACRO_STOP_RECORD:
        // The recorder gets this object for its save dialogs: the file name, the replace question
        // and the failure report.
        m_recorder.Stop(*this);
        break;
    case ID_MACRO_PLAY:
        m_player.Play();
        break;
    case ID_MACRO_PAUSE_PLAY:
        m_player.Pause();
        break;
    case ID_MACRO_STOP_PLAY:
        m_player.Stop();
        break;
    default:
        break;
    }
}

// A null or empty name is ignored, so a button without a file does nothing.
void ViewMacros::PlayButton(const char* file)
{
    if (file && file[0])
        m_player.PlayMacro(file);
}

MacroCommandUi ViewMacros::CommandState(UINT id, bool session) const
{
    return MacroCommandState(id, session, m_recorder.RecordState(), m_player.PlayState());
}

void ViewMacros::StepMacro()
{
    if (m_player.PlayState() != MacroPlayer::Playing)
        return;
    // The count is unsigned, so it must not be lowered from 0, where it would wrap to 255. From 5,
    // four ticks bring it to 1 and the fifth to 0, which plays a step.
    if (m_countdown != 0)
        --m_countdown;
    if (m_countdown == 0) {
        m_countdown = StepTicks;
        m_player.PlayKeys();
    }
}

void ViewMacros::Disconnect()
{
    m_player.Disconnect();
    m_recorder.Disconnect();
}

bool ViewMacros::HasSession() const
{
    return m_refresh.Device() != 0;
}

std::uint8_t ViewMacros::Indicators()
{
    const GantrellDevice device = m_refresh.Device();
    // Without a session no indicator bit is set, and the link is not asked.
    return device ? m_link.GetIndicators(device) : 0;
}

bool ViewMacros::TransferBusy()
{
    // Device 0 needs no check here, since Busy answers false for it.
    return m_vrx.Busy(m_refresh.Device());
}

void ViewMacros::ShowMacroMessage(UINT messageId, int line)
{
    ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, messageId, line);
}

void ViewMacros::ReportOpenFailure(const std::string& path)
{
    // The player's open has just failed: errno still tells why.
    ReportFileError(path.c_str(), CFileException::ErrnoToException(errno));
}

bool ViewMacros::ChooseMacroToPlay(std::string& path)
{
    KolvarinApp()->SetCurrentToHomeDir();
    CPathName chosen;
    // When nothing is chosen, `path` keeps its old value.
    if (!chosen.Browse(TRUE, AFX_IDS_OPENFILE, IDS_FILTER_MACRO, IDS_FILTER_MACRO_EXT))
        return false;
    path = chosen.GetPath();
    return true;
}

bool ViewMacros::ChooseSaveName(std::string& path)
{
    KolvarinApp()->SetCurrentToHomeDir();
    CPathName chosen;
    // FALSE and the "QZM" extension set this apart from the open dialog above; `path` is again
    // changed only on success.
    if (!chosen.Browse(FALSE, AFX_IDS_SAVEFILE, IDS_FILTER_MACRO, IDS_FILTER_MACRO_EXT, "QZM"))
        return false;
    path = chosen.GetPath();
    return true;
}

bool ViewMacros::ConfirmReplace(const std::string& path)
{
    // Any answer other than Yes counts as a refusal.
    return ResourceMessageBox(MB_YESNO | MB_ICONQUESTION, IDS_MACRO_REPLACE, path.c_str()) == IDYES;
}

void ViewMacros::ReportSaveFailure(const std::string& path, DWORD error)
{
    // The save error arrives as a Windows error code, unlike the open failure, which is read from
    // errno, so each has its own conversion.
    ReportFileError(path.c_str(), CFileException::OsErrorToException(static_cast<LONG>(error)));
}
