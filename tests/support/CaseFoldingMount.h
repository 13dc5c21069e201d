#pragma once

#include "support/PrivateMounts.h"
#include "support/TempCard.h"

#include <cstdlib>
#include <string>
#include <sys/mount.h>

// A file system like a memory card's, mounted for one test: an exFAT image
// through FUSE, where names match in any letter case and files cannot be
// made without a name. Needs the test process's own mounts (root), Debian's
// exfatprogs and exfat-fuse, and a loop device; Ready() says why not.
class CaseFoldingMount {
public:
    CaseFoldingMount()
    {
        if ((m_why = NoPrivateMounts()))
            return;
        const std::string image = m_folder.Path("card.img");
        m_root = m_folder.MakeFolder("mnt");
        const std::string command = "truncate -s 32M '" + image + "' && mkfs.exfat '" + image +
                                    "' >/dev/null 2>&1 && mount -t exfat-fuse -o loop '" + image + "' '" + m_root +
                                    "' 2>/dev/null";
        if (std::system(command.c_str()) != 0)
            m_why = "an exFAT image could not be mounted (exfatprogs, exfat-fuse and a loop device are needed)";
        else
            m_mounted = true;
    }
    ~CaseFoldingMount()
    {
        if (m_mounted)
            ::umount2(m_root.c_str(), MNT_DETACH);
    }
    CaseFoldingMount(const CaseFoldingMount&) = delete;
    CaseFoldingMount& operator=(const CaseFoldingMount&) = delete;

    // Why the file system is not there, or nothing when it is.
    const char* Why() const { return m_why; }
    const std::string& Root() const { return m_root; }

private:
    TempCard m_folder;
    std::string m_root;
    const char* m_why = nullptr;
    bool m_mounted = false;
};
