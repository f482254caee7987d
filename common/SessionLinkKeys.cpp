/*
 * Moves the device and window settings between the [Session] section and a SessionConfig. Reading
 * goes by path, writing through a ProfileCopy that the caller holds. HostLinkName is read here but
 * not written, so the caller has to write that key itself.
 */
#include "common/SessionLinkKeys.h"

#include "common/ProfileValues.h"

namespace {

constexpr char Session[] = "Session";

}  // namespace

void ReadSessionLinkAndWindow(const char* path, SessionConfig* config)
{
    SessionConfig& c = *config;
    // The limits 31 and 15 leave room for the ending zero in fields of 32 and 16.
    CopyToField(c.HostLinkName, ReadProfileText(path, Session, "HostLinkName", "", 31));
    CopyToField(c.ServerName, ReadProfileText(path, Session, "ServerName", "", 15));
    // WindowNotSet is the lowest 32-bit value, so 0 and ordinary negative positions still count as
    // set.
    c.Left = ReadProfileNumber(path, Session, "Left", WindowNotSet);
    c.Top = ReadProfileNumber(path, Session, "Top", WindowNotSet);
    c.Width = ReadProfileNumber(path, Session, "Width", WindowNotSet);
    c.Height = ReadProfileNumber(path, Session, "Height", WindowNotSet);
    c.Size = ReadProfileNumber(path, Session, "Size", 1);
    c.Active = ReadProfileNumber(path, Session, "Active", 0);
}

void WriteSessionServerAndWindow(ProfileCopy& file, const SessionConfig& c)
{
    file.Write(Session, "ServerName", FieldText(c.ServerName));
    file.Write(Session, "Active", UnsignedText(c.Active));
    file.Write(Session, "Size", UnsignedText(c.Size));
    file.Write(Session, "Left", UnsignedText(c.Left));
    file.Write(Session, "Top", UnsignedText(c.Top));
    file.Write(Session, "Width", UnsignedText(c.Width));
    file.Write(Session, "Height", UnsignedText(c.Height));
}
