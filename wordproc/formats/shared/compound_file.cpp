#include "wordproc/formats/shared/compound_file.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-utils.h>

namespace wordproc {

bool compoundFileHasStream(const QByteArray& bytes, const char* name) {
    if (!bytes.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
        return false;
    static const bool initialised = [] {
        gsf_init();
        return true;
    }();
    (void)initialised;
    // The input reads the caller's bytes in place; they outlive it.
    GsfInput* input = gsf_input_memory_new(reinterpret_cast<const guint8*>(bytes.constData()),
                                           gsf_off_t(bytes.size()), FALSE);
    if (!input)
        return false;
    GError* error = nullptr;
    GsfInfile* storage = gsf_infile_msole_new(input, &error);
    bool found = false;
    if (storage) {
        if (GsfInput* stream = gsf_infile_child_by_name(storage, name)) {
            found = true;
            g_object_unref(stream);
        }
        g_object_unref(storage);
    }
    if (error)
        g_error_free(error);
    g_object_unref(input);
    return found;
}

} // namespace wordproc
