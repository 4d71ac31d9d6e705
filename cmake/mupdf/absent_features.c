/* MuPDF links against a JBIG2 decoder and an HTML parser. The editor has neither, so whatever
   would need one fails with an ordinary MuPDF error. */

#include "mupdf/fitz.h"

#include <gumbo.h>

static FZ_NORETURN void no_jbig2(fz_context *ctx)
{
    fz_throw(ctx, FZ_ERROR_GENERIC, "JBIG2 images are not supported");
}

fz_stream *fz_open_jbig2d(fz_context *ctx, fz_stream *chain, fz_jbig2_globals *globals, int embedded)
{
    no_jbig2(ctx);
}

fz_jbig2_globals *fz_load_jbig2_globals(fz_context *ctx, fz_buffer *buf) { no_jbig2(ctx); }
fz_buffer *fz_jbig2_globals_data(fz_context *ctx, fz_jbig2_globals *globals) { no_jbig2(ctx); }
fz_pixmap *fz_load_jbig2(fz_context *ctx, const unsigned char *data, size_t size) { no_jbig2(ctx); }

void fz_load_jbig2_info(fz_context *ctx, const unsigned char *data, size_t size, int *w, int *h,
                        int *xres, int *yres, fz_colorspace **cspace)
{
    no_jbig2(ctx);
}

fz_jbig2_globals *fz_keep_jbig2_globals(fz_context *ctx, fz_jbig2_globals *globals) { return globals; }
void fz_drop_jbig2_globals(fz_context *ctx, fz_jbig2_globals *globals) {}
void fz_drop_jbig2_globals_imp(fz_context *ctx, fz_storable *globals) {}

GumboOutput *gumbo_parse_with_options(const GumboOptions *options, const char *text, size_t size)
{
    /* MuPDF's allocator hook leaves through its own error path when it is asked for too much. */
    return options->allocator(options->userdata, SIZE_MAX / 2);
}

void gumbo_destroy_output(const GumboOptions *options, GumboOutput *output) {}
const char *gumbo_normalized_tagname(GumboTag tag) { return ""; }
