/*
 * Switches the input context of the pane's top-level window through IMM; off Windows the function
 * is empty.
 */
#include "ui/input_method.h"

#include <QWidget>

#ifdef Q_OS_WIN
#include <windows.h>
#endif
#ifdef Q_OS_WIN  // after windows.h, whose types it uses
#include <imm.h>
#endif

namespace nanakamado::ui {

void RequestHiraganaInput([[maybe_unused]] QWidget* pane) {
#ifdef Q_OS_WIN
    // Calling winId on the pane itself would make it a native window.
    const HWND window = reinterpret_cast<HWND>(pane->window()->winId());
    if (HIMC context = ImmGetContext(window)) {
        ImmSetOpenStatus(context, TRUE);
        DWORD conversion = 0, sentence = 0;
        // Read for the sentence mode, which is passed back unchanged; the conversion mode is
        // replaced whole.
        ImmGetConversionStatus(context, &conversion, &sentence);
        ImmSetConversionStatus(context, IME_CMODE_NATIVE | IME_CMODE_FULLSHAPE, sentence);
        ImmReleaseContext(window, context);
    }
#endif
}

}  // namespace nanakamado::ui
