// The packed records exchanged whole with the session server. Their layouts
// are fixed byte for byte; the static_asserts below keep them that way.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

struct DeviceRecord {
    uint16_t InUse;                 // non-zero while a session has the device open
    uint8_t Reserved2[2];
    uint8_t ModelId;                // display model code
    uint8_t BaseId;                 // 0xC2 display, else the printer model code
    uint8_t Reserved6[2];
    uint8_t HostCharSet;
    uint8_t HostLinkId;             // twinax: CardNo * 7 + station address
    char DeviceName[32];
    char PortName[32];              // the card's MethodName, filled by the server
    char Comment[256];
    char UserName[32];
    uint16_t CardNo;
    uint8_t IbmAddress;
    uint8_t KeyboardId;
    uint8_t Reserved366;
    uint16_t LanguageId;
    uint8_t KeyboardType;           // 2 US typewriter, 10 world trade, 11 international
    uint8_t Reserved370[40];
    uint8_t KeyboardLanguageType;
    uint8_t EmulatorCharSet;
};

// The device summary: the first 362 bytes of a DeviceRecord.
struct DeviceInfo {
    uint16_t InUse;
    uint8_t Reserved2[2];
    uint8_t ModelId;
    uint8_t BaseId;
    uint8_t Reserved6[2];
    uint8_t HostCharSet;
    uint8_t HostLinkId;
    char DeviceName[32];
    char PortName[32];
    char Comment[256];
    char UserName[32];
};

struct CardRecord {
    uint16_t IoBase;                // 0 = slot not configured
    uint16_t InUse;
    uint8_t Reserved4[2];
    uint16_t MethodType;            // set by the server
    char MethodName[32];
    char MethodText[36];            // filled by the server
    uint8_t Reserved76[2];
    uint8_t HostCharSet;
};

struct HostRecord {
    char HostText[257];             // TN5250 address or APPC system name
    uint32_t AppcOptions;
    char Vctrl[11];
    char PrintQ[11];
    uint8_t Reserved283[4];
};

struct SessionStatus {
    uint8_t Reserved0;
    uint8_t SystemAvailable;
    uint8_t Indicators;             // 0x02 input inhibited
    uint8_t Reserved3;
    uint8_t ScreenFormat;           // 0x08 27 x 132 else 24 x 80; 0x01 one row more
    uint8_t Alarm;
    uint16_t CursorOffset;
    uint8_t UpdateKind;             // 0 none, 1 read whole screen, 2 partial below
    uint16_t UpdateOffset;
    uint16_t UpdateLength;
    uint8_t UpdateData[17];
    uint8_t ResetCode;              // printer: 0x40 also restarts the job
};

#pragma pack(pop)

static_assert(sizeof(DeviceRecord) == 412, "DeviceRecord is 412 bytes");
static_assert(offsetof(DeviceRecord, ModelId) == 4 && offsetof(DeviceRecord, BaseId) == 5, "DeviceRecord ids");
static_assert(offsetof(DeviceRecord, HostCharSet) == 8 && offsetof(DeviceRecord, HostLinkId) == 9, "DeviceRecord link");
static_assert(offsetof(DeviceRecord, DeviceName) == 10 && offsetof(DeviceRecord, PortName) == 42, "DeviceRecord names");
static_assert(offsetof(DeviceRecord, Comment) == 74 && offsetof(DeviceRecord, UserName) == 330, "DeviceRecord texts");
static_assert(offsetof(DeviceRecord, CardNo) == 362 && offsetof(DeviceRecord, IbmAddress) == 364, "DeviceRecord card");
static_assert(offsetof(DeviceRecord, KeyboardId) == 365 && offsetof(DeviceRecord, LanguageId) == 367, "DeviceRecord keyboard");
static_assert(offsetof(DeviceRecord, KeyboardType) == 369, "DeviceRecord keyboard type");
static_assert(offsetof(DeviceRecord, KeyboardLanguageType) == 410 && offsetof(DeviceRecord, EmulatorCharSet) == 411,
              "DeviceRecord tail");

static_assert(sizeof(DeviceInfo) == 362, "DeviceInfo is 362 bytes");
static_assert(offsetof(DeviceInfo, BaseId) == offsetof(DeviceRecord, BaseId) &&
              offsetof(DeviceInfo, HostLinkId) == offsetof(DeviceRecord, HostLinkId) &&
              offsetof(DeviceInfo, DeviceName) == offsetof(DeviceRecord, DeviceName) &&
              offsetof(DeviceInfo, PortName) == offsetof(DeviceRecord, PortName) &&
              offsetof(DeviceInfo, UserName) == offsetof(DeviceRecord, UserName),
              "DeviceInfo is laid out like the start of DeviceRecord");

static_assert(sizeof(CardRecord) == 79, "CardRecord is 79 bytes");
static_assert(offsetof(CardRecord, InUse) == 2 && offsetof(CardRecord, MethodType) == 6, "CardRecord head");
static_assert(offsetof(CardRecord, MethodName) == 8 && offsetof(CardRecord, MethodText) == 40, "CardRecord texts");
static_assert(offsetof(CardRecord, HostCharSet) == 78, "CardRecord tail");

static_assert(sizeof(HostRecord) == 287, "HostRecord is 287 bytes");
static_assert(offsetof(HostRecord, AppcOptions) == 257 && offsetof(HostRecord, Vctrl) == 261, "HostRecord fields");
static_assert(offsetof(HostRecord, PrintQ) == 272 && offsetof(HostRecord, Reserved283) == 283, "HostRecord tail");

static_assert(sizeof(SessionStatus) == 31, "SessionStatus is 31 bytes");
static_assert(offsetof(SessionStatus, SystemAvailable) == 1 && offsetof(SessionStatus, Indicators) == 2, "status head");
static_assert(offsetof(SessionStatus, ScreenFormat) == 4 && offsetof(SessionStatus, Alarm) == 5, "status format");
static_assert(offsetof(SessionStatus, CursorOffset) == 6 && offsetof(SessionStatus, UpdateKind) == 8, "status cursor");
static_assert(offsetof(SessionStatus, UpdateOffset) == 9 && offsetof(SessionStatus, UpdateLength) == 11 &&
              offsetof(SessionStatus, UpdateData) == 13, "status update");
static_assert(offsetof(SessionStatus, ResetCode) == 30, "status reset code");

// Host screen buffer bound: 28 rows x 132 columns.
constexpr int kHostScreenMaxCells = 3696;
// A print data block is at most this long.
constexpr int kPrintDataBlockMax = 272;
constexpr uint8_t kBaseIdDisplay = 0xC2;
