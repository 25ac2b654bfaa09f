# Looks at a generated atlas the way the game shows it: every frame on the dark frame
# colour with its name, and a mock-up of tinted tiles, buttons and panels.
# Usage: contact_sheet.py RES_DIR SET OUT.png
import re
import sys

import numpy as np
from PIL import Image, ImageDraw, ImageFont

FONT = "/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf"
SCALES = {"SD": 1.0, "HD": 1024.0 / 480.0, "HDR": 2048.0 / 480.0}


def read_atlas(res_dir, set_name):
    text = open("%s/%s/images.plist" % (res_dir, set_name), encoding="utf-8").read()
    frames = {}
    for m in re.finditer(
        r"<key>([a-z0-9_]+\.png)</key><dict><key>x</key><integer>(\d+)</integer><key>y</key><integer>(\d+)"
        r"</integer><key>w</key><integer>(\d+)</integer><key>h</key><integer>(\d+)</integer></dict>",
        text,
    ):
        frames[m.group(1)] = tuple(int(m.group(i)) for i in range(2, 6))
    tex = Image.open("%s/%s/images.png" % (res_dir, set_name)).convert("RGBA")
    return tex, frames


def sprite(tex, frames, name, tint=None, size=None, opacity=1.0):
    x, y, w, h = frames[name]
    img = tex.crop((x, y, x + w, y + h))
    if size is not None:
        img = img.resize((max(1, int(round(w * size / w))), max(1, int(round(h * size / w)))), Image.BILINEAR)
    a = np.asarray(img).astype(np.float64)
    if tint is not None:
        for i in range(3):
            a[..., i] = a[..., i] * tint[i] / 255.0
    a[..., 3] *= opacity
    return Image.fromarray(np.clip(a, 0, 255).astype(np.uint8), "RGBA")


def paste_centre(canvas, img, cx, cy):
    canvas.alpha_composite(img, (int(round(cx - img.width / 2)), int(round(cy - img.height / 2))))


def main():
    res_dir, set_name, out = sys.argv[1:4]
    tex, frames = read_atlas(res_dir, set_name)
    s = SCALES[set_name]
    font = ImageFont.truetype(FONT, 12)
    names = sorted(frames)
    cell = 170
    cols = 7
    rows = (len(names) + cols - 1) // cols
    mock_h = 420
    sheet = Image.new("RGBA", (cols * cell, rows * cell + mock_h), (17, 18, 23, 255))
    draw = ImageDraw.Draw(sheet)
    for i, name in enumerate(names):
        cx = (i % cols) * cell + cell // 2
        cy = (i // cols) * cell + cell // 2 - 8
        x, y, w, h = frames[name]
        fit = min(1.0, 140.0 / max(w, h))
        img = sprite(tex, frames, name, size=w * fit)
        paste_centre(sheet, img, cx, cy)
        draw.text((cx - cell // 2 + 4, cy + cell // 2 - 10), "%s %dx%d" % (name[:-4], w, h), font=font,
                  fill=(160, 170, 190, 255))

    # Mock-up at 1 design unit = 1.5 px, tinted as the code tints.
    u = 1.5
    oy = rows * cell
    draw.rectangle((0, oy, cols * cell, oy + mock_h), fill=(24, 28, 40, 255))
    t = 70 * u
    palette = [(100, 100, 100), (238, 164, 18), (251, 78, 97), (31, 145, 198), (138, 211, 35), (202, 44, 156)]
    board = sprite(tex, frames, "frame_board.png", tint=(17, 18, 23), opacity=150 / 255.0)
    board = board.resize((int(4 * t + 20), int(2 * t + 20)), Image.BILINEAR)
    sheet.alpha_composite(board, (10, oy + 10))
    for k in range(8):
        col = palette[k % len(palette)]
        cx = 20 + t / 2 + (k % 4) * t
        cy = oy + 20 + t / 2 + (k // 4) * t
        paste_centre(sheet, sprite(tex, frames, "tile_base.png", tint=col, size=t), cx, cy)
        if k in (1, 2, 5):
            paste_centre(sheet, sprite(tex, frames, "tile_inner.png", tint=col, size=t), cx, cy)
        if k == 2:
            paste_centre(sheet, sprite(tex, frames, "tile_around.png", tint=col, size=t), cx, cy)
        if k == 5:
            paste_centre(sheet, sprite(tex, frames, "icon_arrow_up.png", size=t), cx, cy)
        elif k == 6:
            paste_centre(sheet, sprite(tex, frames, "icon_hidden.png", size=t), cx, cy)
        elif k == 7:
            paste_centre(sheet, sprite(tex, frames, "tile_inner.png", tint=(255, 0, 0), size=t), cx, cy)
            paste_centre(sheet, sprite(tex, frames, "icon_obstacle.png", size=t), cx, cy)
        else:
            paste_centre(sheet, sprite(tex, frames, "tile_number_%d.png" % (k + 1), size=t), cx, cy)
    paste_centre(sheet, sprite(tex, frames, "cursor_finger.png", size=0.78 * t), 20 + 2.5 * t, oy + 20 + 1.5 * t + t / 2)
    line = sprite(tex, frames, "line_slide.png", tint=(251, 78, 97), size=3 * 0.15 * t)
    paste_centre(sheet, line, 20 + 1.0 * t, oy + 20 + t)

    # HUD badge and buttons
    bx = 4 * t + 60
    by = oy + 70
    B = 80 * u
    paste_centre(sheet, sprite(tex, frames, "button_hud_mask.png", tint=(184, 33, 49), size=B), bx, by)
    paste_centre(sheet, sprite(tex, frames, "button_hud_base.png", tint=(17, 18, 23), size=B), bx, by)
    paste_centre(sheet, sprite(tex, frames, "button_hud_inner.png", tint=(17, 18, 23), size=B), bx, by)
    draw.text((bx - 14, by - 14), "17", font=ImageFont.truetype(FONT, 28), fill=(184, 33, 49, 255))
    for j, icon in enumerate(("retry", "hint", "help", "menu", "close")):
        S = 40 * u
        cx = bx + B * 0.8 + j * S * 1.2
        frame_tint = (238, 164, 18) if j == 1 else (17, 18, 23)
        paste_centre(sheet, sprite(tex, frames, "button_hud_base.png", tint=frame_tint, size=S), cx, by)
        paste_centre(sheet, sprite(tex, frames, "button_hud_inner.png", tint=(17, 18, 23), size=S), cx, by)
        paste_centre(sheet, sprite(tex, frames, "icon_hud_%s.png" % icon, size=S), cx, by)
    # result badge and buttons
    rx, ry = bx, oy + 230
    paste_centre(sheet, sprite(tex, frames, "button_result_base.png", tint=(17, 18, 23), size=112 * u * 0.6), rx, ry)
    paste_centre(sheet, sprite(tex, frames, "button_result_inner.png", size=112 * u * 0.6), rx, ry)
    draw.text((rx - 16, ry - 18), "17", font=ImageFont.truetype(FONT, 32), fill=(184, 33, 49, 255))
    for j, icon in enumerate(("retry", "next", "exit")):
        cx = rx + 110 + j * 90
        S = 56 * u
        paste_centre(sheet, sprite(tex, frames, "button_result_base.png", tint=(17, 18, 23), size=S), cx, ry)
        paste_centre(sheet, sprite(tex, frames, "button_result_inner.png", size=S), cx, ry)
        paste_centre(sheet, sprite(tex, frames, "icon_result_%s.png" % icon, size=S), cx, ry)
    # level buttons: locked, cleared, current
    for j, state_col in enumerate(((251, 78, 97), (31, 145, 198), (238, 164, 18))):
        cx = rx + 110 + j * 90
        cy = oy + 340
        S = (48 if j < 2 else 72) * u
        paste_centre(sheet, sprite(tex, frames, "tile_base.png", tint=state_col, size=S), cx, cy)
        paste_centre(sheet, sprite(tex, frames, "tile_inner.png", tint=state_col, size=S), cx, cy)
        if j == 0:
            paste_centre(sheet, sprite(tex, frames, "icon_locked.png", size=S), cx, cy)
        elif j == 1:
            paste_centre(sheet, sprite(tex, frames, "icon_cleared.png", size=S), cx, cy)
            draw.text((cx - 8, cy - 7 + 0.05 * S), "12", font=ImageFont.truetype(FONT, 18), fill=(255, 255, 255, 255))
        else:
            paste_centre(sheet, sprite(tex, frames, "tile_around.png", tint=state_col, size=S), cx, cy)
            draw.text((cx - 8, cy - 9), "13", font=ImageFont.truetype(FONT, 18), fill=(255, 255, 255, 255))
    # continue sign and a message box with a button
    paste_centre(sheet, sprite(tex, frames, "continue.png", size=112 * u * 0.8), rx - 130, oy + 340)
    mb = sprite(tex, frames, "frame_messagebox.png", tint=(45, 65, 95)).resize((240, 110), Image.BILINEAR)
    sheet.alpha_composite(mb, (int(rx + 370), oy + 20))
    btn = sprite(tex, frames, "button_messagebox.png", tint=(32, 122, 104)).resize((150, 44), Image.BILINEAR)
    sheet.alpha_composite(btn, (int(rx + 415), oy + 70))
    cb = sprite(tex, frames, "checkbox_marked.png", size=26)
    sheet.alpha_composite(cb, (int(rx + 425), oy + 79))
    cb2 = sprite(tex, frames, "checkbox_base.png", size=26)
    sheet.alpha_composite(cb2, (int(rx + 455), oy + 79))
    sheet.convert("RGB").save(out)


if __name__ == "__main__":
    main()
