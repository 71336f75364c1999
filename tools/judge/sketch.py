"""The board the judging pictures' cartoons are drawn on, shared by panel-pictures
and tuning-pictures so that both draw alike."""
from PIL import Image, ImageDraw

# The panel's flat colours.
YELLOW, RED, BROWN, GREEN = "#ffd83a", "#d9412b", "#8b5a2b", "#3c9b3c"
BLUE, DARK_BLUE, SKY = "#2f6fd6", "#2a6fb0", "#a8dcff"


def fit_height(width, w, h):
    # Whole 9 x 18 cells down (and so whole 3 x 6 ones), as width is across.
    return max(18, round(width * h / w / 18) * 18)


class Sketch:
    """A 1000 x 750 board drawn at twice the output size and halved by averaging:
    smooth outlines, without the halo a Lanczos reduction leaves along black lines."""
    def __init__(self, width):
        self.k = 2 * width / 1000
        height = 2 * fit_height(width, 1000, 750)
        self.dy = (height - 750 * self.k) / 2
        self.image = Image.new("RGB", (2 * width, height), "white")
        self.draw = ImageDraw.Draw(self.image)

    def finished(self):
        return self.image.reduce(2)

    def xy(self, points):
        return [(x * self.k, y * self.k + self.dy) for x, y in points]
    def bounds(self, cx, cy, rx, ry):
        return self.xy([(cx - rx, cy - ry), (cx + rx, cy + ry)])
    def pen(self, line):
        return max(1, round(line * self.k))
    def style(self, fill, line):
        return dict(fill=fill, outline="black" if line else None, width=self.pen(line))
    def oval(self, cx, cy, rx, ry, fill=None, line=8):
        self.draw.ellipse(self.bounds(cx, cy, rx, ry), **self.style(fill, line))
    def half(self, cx, cy, rx, ry, start, fill=None, line=8):
        self.draw.pieslice(self.bounds(cx, cy, rx, ry), start, start + 180,
                           **self.style(fill, line))
    def shape(self, points, fill=None, line=8):
        self.draw.polygon(self.xy(points), **self.style(fill, line))
    def box(self, x0, y0, x1, y1, fill=None, line=8, radius=0):
        self.draw.rounded_rectangle(self.xy([(x0, y0), (x1, y1)]), radius * self.k,
                                    **self.style(fill, line))
    def stroke(self, points, line=8, colour="black"):
        self.draw.line(self.xy(points), colour, self.pen(line), joint="curve")
    def arc(self, cx, cy, rx, ry, start, end, line=8):  # degrees clockwise from 3 o'clock
        self.draw.arc(self.bounds(cx, cy, rx, ry), start, end, "black", self.pen(line))
