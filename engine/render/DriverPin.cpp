#include "engine/render/DriverPin.h"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>

#include <mutex>
#endif
#if defined(__linux__) && defined(__GLIBC__)
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#endif

namespace engine {

void pinLoadedLibraries() {
#if defined(__SANITIZE_ADDRESS__)
    static std::once_flag once;
    std::call_once(once, [] {
        dl_iterate_phdr(
            [](dl_phdr_info* info, size_t, void*) {
                // RTLD_NOLOAD: only what is already there; RTLD_NODELETE: it stays.
                if (info->dlpi_name && info->dlpi_name[0]) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
                return 0;
            },
            nullptr);
    });
#endif
}

#if defined(__linux__) && defined(__GLIBC__)
namespace {

// Takes the whole pages inside [table, table + size) out of the resident set, when the range
// lies in a read-only segment (whose pages are still the file's). Their first and last page
// may hold tables that are still read, so those stay.
size_t releaseRange(const dl_phdr_info* info, uintptr_t table, size_t size) {
    const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    if (!table || size < 16 * page) return 0;  // only the large ones are worth a call
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        const uintptr_t from = info->dlpi_addr + ph.p_vaddr, to = from + ph.p_filesz;
        if (ph.p_type != PT_LOAD || table < from || table + size > to) continue;
        if (ph.p_flags & PF_W) return 0;
        const uintptr_t a = (table + page - 1) & ~(page - 1), b = (table + size) & ~(page - 1);
        return b > a && madvise(reinterpret_cast<void*>(a), b - a, MADV_DONTNEED) == 0 ? b - a : 0;
    }
    return 0;
}

}  // namespace
#endif

size_t releaseLoaderTables() {
#if defined(__linux__) && defined(__GLIBC__)
    size_t released = 0;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            const ElfW(Dyn)* dynamic = nullptr;
            for (int i = 0; i < info->dlpi_phnum; ++i)
                if (info->dlpi_phdr[i].p_type == PT_DYNAMIC)
                    dynamic = reinterpret_cast<const ElfW(Dyn)*>(info->dlpi_addr + info->dlpi_phdr[i].p_vaddr);
            if (!dynamic) return 0;
            uintptr_t rela = 0, strings = 0, symbols = 0, hash = 0;
            size_t relaSize = 0, stringsSize = 0, symbolSize = 0;
            for (const ElfW(Dyn)* d = dynamic; d->d_tag != DT_NULL; ++d) {
                switch (d->d_tag) {
                    case DT_RELA: rela = d->d_un.d_ptr; break;
                    case DT_RELASZ: relaSize = d->d_un.d_val; break;
                    case DT_STRTAB: strings = d->d_un.d_ptr; break;
                    case DT_STRSZ: stringsSize = d->d_un.d_val; break;
                    case DT_SYMTAB: symbols = d->d_un.d_ptr; break;
                    case DT_SYMENT: symbolSize = d->d_un.d_val; break;
                    case DT_HASH: hash = d->d_un.d_ptr; break;
                    // Code patched at load time lives in pages that are no longer the file's.
                    case DT_TEXTREL: return 0;
                    case DT_FLAGS:
                        if (d->d_un.d_val & DF_TEXTREL) return 0;
                        break;
                    default: break;
                }
            }
            // The loader has made these addresses absolute, except in the main program.
            auto absolute = [info](uintptr_t p) { return p && p < info->dlpi_addr ? p + info->dlpi_addr : p; };
            rela = absolute(rela), strings = absolute(strings), symbols = absolute(symbols), hash = absolute(hash);
            size_t& total = *static_cast<size_t*>(data);
            // The relocations are applied once, at load; the symbols and their names are read
            // to bind calls and would simply be read back by a later look-up.
            total += releaseRange(info, rela, relaSize);
            total += releaseRange(info, strings, stringsSize);
            // The classic hash table's second word counts the symbols.
            if (hash && symbolSize) {
                const size_t count = reinterpret_cast<const uint32_t*>(hash)[1];
                total += releaseRange(info, symbols, count * symbolSize);
            }
            return 0;
        },
        &released);
    return released;
#else
    return 0;
#endif
}

}  // namespace engine
