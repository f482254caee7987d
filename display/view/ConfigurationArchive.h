#pragma once
// What the OLE item asks of a terminal view for the configuration report's
// text: the item reaches the report through this alone, so it does not
// carry the whole view with it.
class CArchive;

class ConfigurationArchive {
public:
    // The report's text, each line ended by CR LF, into `archive`.
    virtual void ArchiveConfiguration(CArchive* archive) = 0;

protected:
    ~ConfigurationArchive() = default;
};
